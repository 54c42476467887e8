#pragma once
// The player's side of the exercise tests: hooks that would reach beyond the test switched off,
// and the mastery test's set-up. Tests that include it link the player.
#include "exercisefactory.h"
#include "playerpages.h"
#include "playerservices.h"
#include "userinfomgr.h"

namespace exercisetest {

// Player hooks that would reach beyond the test: no engine to set up, no upload, no toast.
inline void quietPlayer()
{
    PlayerServices &s = PlayerServices::instance();
    s.engineInit = [] {};
    s.startUpload = [](QObject *) {};
    s.toast = [](const QString &, int, QWidget *) {};
}

// What the mastery test needs before it starts: no speech engine to set up, a time limit no
// test run reaches, and the registered exercise classes to build its questions from.
inline void prepareMasteryTest()
{
    PlayerServices::instance().engineInit = [] {};
    loginDetailsInfoEntity user = userInfoMgr::instance()->getUserInfo();
    user.click_time = 30;
    userInfoMgr::instance()->setUserInfo(user);
    ExerciseClassRegistry::instance().clear();
    registerExerciseClasses();
}

} // namespace exercisetest
