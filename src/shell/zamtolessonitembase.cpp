/*
 * Base of the lesson cards: it picks the school kind's subclass, handles clicks and waits for the
 * package. createLessonItem records the kind in a static shared by every card. Each card connects
 * to the shared download dialog's success signal. A click on an unlocked, non-portfolio card
 * starts a download tagged kDownloadTag and keyed by the lesson id. Every card hears each success,
 * but only the card whose tag and id match emits signal_clickSchoolLessonItem with the folder
 * path.
 */
#include "zamtolessonitembase.h"

#include "downloadutil.h"
#include "downlodewidget.h"
#include "shelllog.h"
#include "stringutility.h"
#include "zamtohighschoollesson.h"
#include "zamtolessonitem.h"
#include "zamtoprimarylessonitem.h"
#include "zoroutermanager.h"

#include <QLabel>

#include <QDebug>

namespace {
// Marks downloads started by lesson cards, so other users of the same dialog are ignored.
const char *const kDownloadTag = "ZamtoLessonItem";
const char *const kPortfolioType = "digital_portfolio";
}

LESSON_ZAMTOSCHOOL_TYPE ZamtoLessonItemBase::m_lessonType = LESSON_HIGH_SCHOOL;

ZamtoLessonItemBase::ZamtoLessonItemBase(QWidget *parent) : BaseWidget(parent)
{
    qRegisterMetaType<kivrangetLessonInfo>("kivrangetLessonInfo");
    qRegisterMetaType<LESSON_ZAMTOSCHOOL_TYPE>("LESSON_ZAMTOSCHOOL_TYPE");
    connect(downlodeWidget::instance(), &downlodeWidget::signal_downloadZipFileSuccess, this,
            &ZamtoLessonItemBase::slot_downloadZipFileSuccess);
}

ZamtoLessonItemBase *ZamtoLessonItemBase::createLessonItem(QWidget *parent, int type)
{
    // Overwritten on every call, even for a kind that gets no card.
    m_lessonType = static_cast<LESSON_ZAMTOSCHOOL_TYPE>(type);
    switch (type) {
    case LESSON_HIGH_SCHOOL:
        return new ZamtoHighSchoolLesson(parent);
    case LESSON_MIDDLE_SCHOOL:
        return new ZamtoLessonItem(parent);
    case LESSON_PRIMARY_SCHOOL:
        return new ZamtoPrimaryLessonItem(parent);
    }
    return nullptr;
}

void ZamtoLessonItemBase::setLessonInfo(kivrangetLessonInfo info)
{
    Q_UNUSED(info)
}

void ZamtoLessonItemBase::clickLessonItem()
{
    // A locked card neither downloads nor signals.
    if (m_lessonInfo.lessonLock)
        return;
    if (m_lessonInfo.type == QLatin1String(kPortfolioType)) {
        // A portfolio has no package.
        emit signal_clickSchoolLessonItem(m_lessonInfo, m_lessonType, QString());
        return;
    }
    // The placement flag is cleared first; if it stayed set, slot_downloadZipFileSuccess would
    // drop this download's reply.
    ZoRouterManager::instance()->setPlacementTest(false);
    ZoRouterManager::instance()->setLessonType(m_lessonInfo.type);
    downlodeWidget::instance()->downlodeFile(m_lessonInfo.zip_url, m_lessonInfo.id, QLatin1String(kDownloadTag),
                                             m_lessonInfo.update_time, m_lessonInfo.id);
}

void ZamtoLessonItemBase::slot_downloadZipFileSuccess(QString filePath, int _fileId, QString type)
{
    // The placement test fetches its packages through the same dialog.
    if (ZoRouterManager::instance()->isPlacementTest())
        return;
    if (type != QLatin1String(kDownloadTag))
        return;
    // QString::remove drops every ".zip" in the path, so "/c/123.zip" becomes "/c/123".
    filePath.remove(QStringLiteral(".zip"));
    // All cards get every reply; only the matching lesson goes on.
    if (_fileId == m_lessonInfo.id)
        emit signal_clickSchoolLessonItem(m_lessonInfo, m_lessonType, filePath);
    qCDebug(lcShell) << "slot_downloadZipFileSuccess id:" << _fileId << m_lessonInfo.id << filePath;
}

void ZamtoLessonItemBase::mouseReleaseEvent(QMouseEvent *event)
{
    clickLessonItem();
    BaseWidget::mouseReleaseEvent(event);
}

void ZamtoLessonItemBase::requestPicture(QLabel *labelPic, const QString &url)
{
    // The holder is the card's child: a card cleared from the grid takes its download along.
    DownloadUtil::downloadImage(this, url, labelPic, QStringLiteral("QLabel#labelPic"), false,
                                QString(), QString());
}

bool ZamtoLessonItemBase::showsRates(const kivrangetLessonInfo &info)
{
    // Lesson id 0 and the portfolio show the description instead.
    return info.id != 0 && info.type != QLatin1String(kPortfolioType);
}

QString ZamtoLessonItemBase::percentText(double rate)
{
    return StringUtility::getPercentText(rate);
}

int ZamtoLessonItemBase::percentValue(double rate)
{
    // The cast truncates: 0.875 gives 87 and 0.999 gives 99.
    return static_cast<int>(rate * 100);
}
