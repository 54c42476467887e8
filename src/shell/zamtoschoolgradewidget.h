#pragma once
#include <QList>
#include <QMap>
#include <QPointer>

#include "basewidget.h"
#include "logindetailsinfoentity.h"
#include "shelltypes.h"

class EntityNetworkReplyHolder;
class HeadControlWidget;
class MyWidget;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ZamToLessonGuideWidget;
class ZamtoLessonItemBase;
class ZamtoSelectLessonMenuWidget;
class ZamtoSelectVokLessonMenuItem;
class widgetLabel;

// Main-window page 3: the lessons of one unit as cards, with a switch between the two primary
// textbook tracks. A card whose package is ready gets its part list here (cache first, then the
// server), which goes to the mastery test, the grouped part menu or the lesson guide; after a
// part the part menu comes back.
class ZamtoSchoolGradeWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZamtoSchoolGradeWidget(QWidget *parent = nullptr);
    ~ZamtoSchoolGradeWidget() override;

    void setUnitName(const QString &name);
    void updateVokLessonWidget(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type);
    // The unit's lessons again, fresh from the server, in place of those on show: the pupil stays
    // in the book they turned to meanwhile, as long as it still has lessons.
    void refreshVokLessonWidget(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type);
    void upLoadKivranPart(const int lessonId);
    int getCurrentRowNum(const int type) const;

    QString unitName() const;
    kivrangetVokLessonInfoList lessonLists() const { return m_vokLessonList; }
    LESSON_ZAMTOSCHOOL_TYPE lessonType() const { return m_lessonType; }
    int currentTrack() const { return m_currentTrack; }
    QList<ZamtoLessonItemBase *> lessonItems() const { return m_lessonItems; }
    ZamToLessonGuideWidget *lessonGuide() const { return m_lessonGuide; }
    ZamtoSelectLessonMenuWidget *lessonMenu() const { return m_lessonMenuWidget; }
    ZamtoSelectVokLessonMenuItem *vokMenu() const { return m_vokMenuItem; }

signals:
    void signal_clickeBack();
    void signal_mainHide();

public slots:
    void updateLessonWidget(kivrangetLessonInfo_t LessonInfoList);

private slots:
    void on_pushButton_clicked();
    void slot_onGetKivrangetPartListFailure(QString response);
    void slot_clickSchoolLessonItem(kivrangetLessonInfo _lessonInfo, LESSON_ZAMTOSCHOOL_TYPE _type, QString filePath);
    void slot_currentCourseFinish(bool _flag);
    void slot_closeWidget();
    void slot_maxWidget();
    void slot_minWidget();
    void slot_timeout();
    void updateUnitButtonsBg(UNIT_ZAMTOSCHOOL_TYPE _unitType);
    void slotChooseCouseTypeWidget();
    void updateWidgetGeometry();
    // The session ended: the part menus over the main window go, so the next log-in opens on
    // the home page and not on the last lesson's menu.
    void hidePartMenus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // The reply of request `request` for lesson `lessonId`; only the latest request is shown.
    void handlePartList(const QString &response, int lessonId, int request);
    // A part list still on its way opens nothing when it comes.
    void forgetPartRequest();
    void storeSchoolType(int type);
    // The lists with book `track` open (0 LET'S START, 1 LET'S MOVE ON), or the other book when
    // that one has no lessons.
    void showVokLessons(const kivrangetVokLessonInfoList &lists, LESSON_ZAMTOSCHOOL_TYPE type, int track);
    // The title tile widens for a unit name longer than it.
    void fitTitle();
    // The back button's picture and text colour (updateUnitButtonsBg), with the text moved clear
    // of an arrow the picture carries, at the current scale.
    void styleBackButton();
    static QString partCacheKey(int lessonId);

    QWidget *widgetGradeBack = nullptr;
    QWidget *widget_control = nullptr;
    QPushButton *pushButton = nullptr;
    widgetLabel *widgetChoose = nullptr;
    QLabel *label_name = nullptr;
    MyWidget *chooseCouseTypeWidget = nullptr;
    QLabel *labelTitleText = nullptr;
    QLabel *labelPic = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widgetLesson = nullptr;
    QGridLayout *gridLayoutLesson = nullptr;

    HeadControlWidget *m_headControl = nullptr;
    ZamtoSelectVokLessonMenuItem *m_vokMenuItem = nullptr;
    ZamtoSelectLessonMenuWidget *m_lessonMenuWidget = nullptr;
    ZamToLessonGuideWidget *m_lessonGuide = nullptr;
    kivrangetVokLessonInfoList m_vokLessonList;
    int m_currentTrack = 0;
    LESSON_ZAMTOSCHOOL_TYPE m_lessonType = LESSON_HIGH_SCHOOL;
    QString m_backPicture;
    QString m_backColour;
    // Design pixels at the back picture's left end that its arrow takes, 0 where it has none.
    int m_backArrowWidth = 0;
    QString m_lessonFolder;
    int m_lessonId = 0;
    bool m_showPartReply = false;
    // Counts part-list requests; a reply of an older one only refreshes the cache.
    int m_partRequest = 0;
    QPointer<EntityNetworkReplyHolder> m_partListReply;
    QMap<QString, QList<kivrangetPartInfo>> m_partGroups;
    QList<kivrangetPartInfo> m_partList;
    QList<ZamtoLessonItemBase *> m_lessonItems;
};
