#pragma once
#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"

class QLabel;

// One lesson of the lesson grid. A click starts the download of the lesson package; the card
// whose lesson the shared package dialog then announces hands the unpacked folder on.
class ZamtoLessonItemBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoLessonItemBase(QWidget *parent = nullptr);

    // Null for a kind outside the three; the kind is remembered all the same.
    static ZamtoLessonItemBase *createLessonItem(QWidget *parent, int type);
    // The kind every card reports: the one given to the latest createLessonItem.
    static LESSON_ZAMTOSCHOOL_TYPE lessonType() { return m_lessonType; }

    virtual void setLessonInfo(kivrangetLessonInfo info);
    // The grid page's width and height.
    virtual void updateItemSize(int width, int height) = 0;

    void clickLessonItem();
    kivrangetLessonInfo lessonInfo() const { return m_lessonInfo; }

    // A rate of 0 to 1 as the cards show it: "87.5%".
    static QString percentText(double rate);
    static int percentValue(double rate);

signals:
    void signal_clickSchoolLessonItem(kivrangetLessonInfo _lessonInfo, LESSON_ZAMTOSCHOOL_TYPE _type,
                                      QString filePath);

public slots:
    void slot_downloadZipFileSuccess(QString filePath, int _fileId, QString type);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

    void storeLessonInfo(const kivrangetLessonInfo &info) { m_lessonInfo = info; }
    // The lesson picture, downloaded or cached, as the border image of `labelPic`.
    void requestPicture(QLabel *labelPic, const QString &url);
    // Rates for a real lesson; the description for lesson 0 and the portfolio.
    static bool showsRates(const kivrangetLessonInfo &info);

    kivrangetLessonInfo m_lessonInfo;

private:
    static LESSON_ZAMTOSCHOOL_TYPE m_lessonType;
};
