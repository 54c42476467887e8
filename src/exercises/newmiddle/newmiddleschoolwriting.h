#pragma once
#include <QPointer>
#include <QVector>
#include <functional>

#include "newmiddlepage.h"
#include "pageneeds.h"

class EntityNetworkReplyHolder;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ReadingSrItem;

// A writing task: its picture and text; the learner writes on paper, chooses a photo of the work
// and uploads it, then presses "完成". Behind "查看原文" the part's passage. Nothing is judged.
class NewMiddleSchoolWriting : public NewMiddlePage
{
    Q_OBJECT
public:
    explicit NewMiddleSchoolWriting(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    // Asks the learner for a file: (parent, caption, filter) → the chosen path, empty when
    // cancelled. The program asks with the system's open-file dialog; tests answer it themselves.
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &filter)>;
    static void setFileChooser(FileChooser chooser);
    static FileChooser fileChooser();

    void setKivranEvents(const QVector<kivranevents> &events, int displayArticle);
    void loadData(const kivranevents _event, const int _step) override;

    // The picture's place for a main window `windowWidth` wide and a row of picture and text
    // `rowWidth` wide, and the picture's size in it: the place's width less a margin, the height
    // by the picture's own shape (a picture that cannot be read fills the place).
    static QSize pictureArea(int windowWidth, int rowWidth);
    static QSize pictureSize(const QSize &area, const QSize &image);

public slots:
    void on_pushButton_saveImage_clicked();
    void on_pushButton_upload_clicked();
    void on_pushButton_finish_clicked();
    void slot_onGetKivranUploadSpeechSuccess(QString response);
    void slot_onGetKivranUploadSpeechFailure(QString response);
    void slot_playSystemFinish(QString _str) override;
    void slot_playOverThenNext(QString _invoker) override;
    void on_pushButtonText_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void fitPicture();
    void playEventItem();

    QWidget *widgetBack = nullptr;
    QPushButton *pushButtonText = nullptr;
    QWidget *schoolWritingWidget = nullptr;
    QWidget *widget_readingSr = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widgetPic = nullptr;
    QLabel *label_text = nullptr;
    QPushButton *pushButton_saveImage = nullptr;
    QPushButton *pushButton_upload = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *pushButton_finish = nullptr;

    kivranevents m_kivranevents;
    ReadingSrItem *m_readingSrItem = nullptr;
    QPointer<EntityNetworkReplyHolder> m_replyHolder;
};
