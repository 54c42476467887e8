/*
 * Shows the load-failure notice where the pupil waits, otherwise only logs `leftBehind`.
 */
#include "pupilsees.h"

#include "promptmessagewidget.h"
#include "shelllog.h"

void showLoadFailureWherePupilIs(bool pupilWaits, const QString &leftBehind)
{
    if (pupilWaits)
        promptMessageWidget::showLoadFailure();
    else
        qCInfo(lcShell, "%s", qUtf8Printable(leftBehind));
}
