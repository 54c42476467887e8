#pragma once
#include <QString>
#include <QWidget>

// A reply that would bring up a page, or swap the list of one, may do so only while the pupil
// still sees the page that asked for it or the page that it fills. Once the pupil has gone
// elsewhere (another page, tab or sub-page, a lesson, log-out), a reply for the page left behind
// only refreshes the cache, and the window stays where the pupil went. A window that is merely
// minimised still shows its page.
inline bool isShownToPupil(const QWidget *page)
{
    return page && page->isVisible();
}

// The same for a list that failed: the load-failure notice only while the pupil still waits for
// the list (`pupilWaits`, from isShownToPupil); over the page they went to, it would speak of
// nothing there. A failure left behind goes to the log alone, as `leftBehind`.
void showLoadFailureWherePupilIs(bool pupilWaits, const QString &leftBehind);
