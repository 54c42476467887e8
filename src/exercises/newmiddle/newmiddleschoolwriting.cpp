/*
 * A writing task page: the task's picture sits in a scroll area beside its text, the part's
 * introduction plays and then the event's own sound, and the learner uploads a picture of her
 * writing through the web API. A successful upload plays cue 31, and the finish button moves the
 * course on at any time. A second panel, swapped in by the text button, shows the passage through
 * a ReadingSrItem that setKivranEvents fills. The file chooser that upload uses sits in one static
 * slot shared by every page of this type. loadData comes first for each event, since fitPicture,
 * playEventItem and the save button read the event it stores.
 */
#include "newmiddleschoolwriting.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "entitynetworkreplyholder.h"
#include "newmiddlelog.h"
#include "promptmessagewidget.h"
#include "readingsritem.h"
#include "zamtomainwindow.h"
#include "zamtowebhttpapi.h"
#include "zoroutermanager.h"

namespace {

// Shown both when no file is chosen and when the upload reports an error.
const char kUploadFailed[] = "上传失败，请重新选择图片~";
// Passed to every prompt of the upload; the saved-copy prompt passes 3 instead.
const int kToastSeconds = 5;
// Played with the word "yes" after a successful upload; slot_playSystemFinish does nothing with
// the word it returns.
const int kThankYouCue = 31;

// Style sheets for makeButton: the grey one for the save button, the orange one for upload and
// finish.
const char kGreyButton[] = "QPushButton \n{ \n\t  color: rgb(255, 255, 255);\n       background-color: #b2b2b2; \n"
                           "       border-radius:8px; \n} \nQPushButton:hover \n{ \n\tbackground-color: #999999; \n}";
const char kOrangeButton[] = "QPushButton \n{ \n\t  color: rgb(255, 255, 255);\n       background-color: #fead00; \n"
                             "       border-radius:8px; \n} \nQPushButton:hover \n{ \n\tbackground-color: #ffb800; \n}";

// A function-local static, built on first use and shared by all pages of this type until the
// program ends.
NewMiddleSchoolWriting::FileChooser &chooserSlot()
{
    static NewMiddleSchoolWriting::FileChooser chooser;
    return chooser;
}

// Fixed at 150 x 36 here; resizeEvent scales the same numbers to the window.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, const char *sheet)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(150, 36);
    b->setStyleSheet(QString::fromUtf8(sheet));
    return b;
}

} // namespace

// An empty function brings back the dialog, because fileChooser tests the slot for emptiness.
void NewMiddleSchoolWriting::setFileChooser(FileChooser chooser)
{
    chooserSlot() = std::move(chooser);
}

NewMiddleSchoolWriting::FileChooser NewMiddleSchoolWriting::fileChooser()
{
    // Returns a copy of the set function; with none set, an open-file dialog with no start
    // directory.
    if (chooserSlot())
        return chooserSlot();
    return [](QWidget *parent, const QString &caption, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    };
}

NewMiddleSchoolWriting::NewMiddleSchoolWriting(QWidget *parent) : NewMiddlePage(parent)
{
    // setupUi must run first, since every line below uses its widgets.
    setupUi();
    m_readingSrItem = new ReadingSrItem(this);
    // The reading item fills the passage panel, which stays hidden until the text button swaps it
    // in.
    widget_readingSr->layout()->addWidget(m_readingSrItem);
    widget_readingSr->hide();
    // The text button shows only when setKivranEvents is given a nonzero displayArticle.
    pushButtonText->hide();
    pushButton_saveImage->hide();
    // The button slots are connected explicitly here, by their member pointers.
    connect(pushButton_saveImage, &QPushButton::clicked, this, &NewMiddleSchoolWriting::on_pushButton_saveImage_clicked);
    connect(pushButton_upload, &QPushButton::clicked, this, &NewMiddleSchoolWriting::on_pushButton_upload_clicked);
    connect(pushButton_finish, &QPushButton::clicked, this, &NewMiddleSchoolWriting::on_pushButton_finish_clicked);
    connect(pushButtonText, &QPushButton::clicked, this, &NewMiddleSchoolWriting::on_pushButtonText_clicked);
}

// A top row holds the text button, pushed right by an expanding spacer, at stretch 1; below it, at
// stretch 12, the writing widget and the passage panel sit side by side, and
// on_pushButtonText_clicked keeps only one of them shown.
void NewMiddleSchoolWriting::setupUi()
{
    setObjectName(QStringLiteral("NewMiddleSchoolWriting"));
    setWindowTitle(QStringLiteral("Form"));
    resize(900, 479);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widgetBack = new QWidget(this);
    widgetBack->setObjectName(QStringLiteral("widgetBack"));
    verticalLayout->addWidget(widgetBack);
    auto *verticalLayout_7 = new QVBoxLayout(widgetBack);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    verticalLayout_7->setContentsMargins(0, 0, 0, 0);

    auto *widget = new QWidget(widgetBack);
    widget->setObjectName(QStringLiteral("widget"));
    auto *horizontalLayout_6 = new QHBoxLayout(widget);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setContentsMargins(10, 10, 25, 0);
    horizontalLayout_6->addItem(new QSpacerItem(788, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButtonText = new QPushButton(QString::fromUtf8("查看原文"), widget);
    pushButtonText->setObjectName(QStringLiteral("pushButtonText"));
    QFont f = pushButtonText->font();
    f.setPointSize(15);
    pushButtonText->setFont(f);
    pushButtonText->setStyleSheet(QStringLiteral("color:#7f4e4a;\nborder:none;"));
    horizontalLayout_6->addWidget(pushButtonText);
    verticalLayout_7->addWidget(widget, 1);

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    schoolWritingWidget = new QWidget(widgetBack);
    schoolWritingWidget->setObjectName(QStringLiteral("schoolWritingWidget"));
    horizontalLayout_2->addWidget(schoolWritingWidget);
    widget_readingSr = new QWidget(widgetBack);
    widget_readingSr->setObjectName(QStringLiteral("widget_readingSr"));
    widget_readingSr->setMinimumHeight(110);
    auto *verticalLayout_readingSr = new QVBoxLayout(widget_readingSr);
    verticalLayout_readingSr->setObjectName(QStringLiteral("verticalLayout_readingSr"));
    horizontalLayout_2->addWidget(widget_readingSr);
    verticalLayout_7->addLayout(horizontalLayout_2, 12);

    // The task column sits between two fixed 40 px spacers, with stretches 1, 8 and 1 across the
    // row.
    auto *horizontalLayout = new QHBoxLayout(schoolWritingWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout->addLayout(verticalLayout_2, 8);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->setStretch(0, 1);
    horizontalLayout->setStretch(2, 1);

    auto *widgetContent = new QWidget(schoolWritingWidget);
    widgetContent->setObjectName(QStringLiteral("widgetContent"));
    // The content takes stretch 11 against 1 for the spacer below it.
    verticalLayout_2->addWidget(widgetContent, 11);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_2->setStretch(1, 1);

    // The content is the picture and text row (stretch 6) over a spacer and the button row
    // (stretch 1).
    auto *verticalLayout_4 = new QVBoxLayout(widgetContent);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    verticalLayout_4->addLayout(horizontalLayout_4, 6);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(30);
    verticalLayout_4->addLayout(horizontalLayout_3, 1);
    verticalLayout_4->setStretch(1, 1);

    // fitPicture fixes the size of both this area and the picture inside it, so a picture taller
    // than the area scrolls.
    scrollArea = new QScrollArea(widgetContent);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumWidth(110);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *verticalLayout_6 = new QVBoxLayout(contents);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    // The picture is drawn as the widget's border image; the spacer only gives it a layout.
    widgetPic = new QWidget(contents);
    widgetPic->setObjectName(QStringLiteral("widgetPic"));
    auto *verticalLayout_5 = new QVBoxLayout(widgetPic);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_6->addWidget(widgetPic);
    scrollArea->setWidget(contents);
    horizontalLayout_4->addWidget(scrollArea, 6);

    // The text column takes stretch 2 against 6 for the picture; the spacer above the label pushes
    // it down to the bottom.
    auto *verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label_text = new QLabel(widgetContent);
    label_text->setObjectName(QStringLiteral("label_text"));
    QFont tf = label_text->font();
    tf.setPointSize(14);
    label_text->setFont(tf);
    label_text->setWordWrap(true);
    verticalLayout_3->addWidget(label_text);
    horizontalLayout_4->addLayout(verticalLayout_3, 2);

    // Left to right: save, an expanding gap, then upload and finish.
    pushButton_saveImage =
        makeButton(widgetContent, QStringLiteral("pushButton_saveImage"), QString::fromUtf8("保存到本地"), kGreyButton);
    horizontalLayout_3->addWidget(pushButton_saveImage);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_upload =
        makeButton(widgetContent, QStringLiteral("pushButton_upload"), QString::fromUtf8("上传图片"), kOrangeButton);
    horizontalLayout_3->addWidget(pushButton_upload);
    pushButton_finish =
        makeButton(widgetContent, QStringLiteral("pushButton_finish"), QString::fromUtf8("完成"), kOrangeButton);
    horizontalLayout_3->addWidget(pushButton_finish);
}

// Only the copy is reordered for the reading item; the events passed in are left as they are.
void NewMiddleSchoolWriting::setKivranEvents(const QVector<kivranevents> &events, int displayArticle)
{
    // The passage wants its title first; the course page's own list keeps its order, because the
    // page walks it by index and a moved event would be shown again or skipped.
    QVector<kivranevents> passage = events;
    moveReadingSrToFront(passage);
    m_readingSrItem->setContent(passage);
    // Either way the passage panel is hidden and the writing widget shown, so a page left on the
    // passage opens on the task again, with the button's caption reset.
    if (displayArticle == 0) {
        pushButtonText->hide();
        widget_readingSr->hide();
    } else {
        pushButtonText->show();
        widget_readingSr->hide();
        pushButtonText->setText(QString::fromUtf8("查看原文"));
    }
    schoolWritingWidget->show();
}

PageNeeds NewMiddleSchoolWriting::pageNeeds(const QString &)
{
    // The task may be set by the part's introduction alone, played first. An event of nothing else
    // leaves the page as blank, waiting all the same until 完成 takes her on: a blank page, not one
    // that stands.
    return PageNeeds()
        // The task's label takes `text` alone: a task only in rich text, with no picture, sound or
        // introduction beside it, leaves the page as blank as one of nothing.
        .decides([](const kivranevents &e, const EventPlace &place) {
            // Rich text and content are cleared on a copy to see what the page would still show.
            // It shows when the introduction plays, when the copy still has content, or when the
            // event had none at all; only an event whose content lies wholly in the cleared fields
            // is refused.
            kivranevents shown = e;
            shown.html_text.clear();
            shown.content.clear();
            if (place.introductionLeft || PageNeeds::hasOwnContent(shown) || !PageNeeds::hasOwnContent(e))
                return PageNeeds::Decision::shows();
            return PageNeeds::Decision::refused(
                Refusal::Failure::Blank, QStringLiteral("its task only in rich text, which the page never shows"));
        })
        .needs(PageNeeds::ShownOrIntroduction, Refusal::Failure::Blank,
               QStringLiteral("the writing task, its picture, its text or the introduction that sets it: without "
                              "them the learner is asked to upload writing about nothing"))
        .evenOfNothing();
}

// Every event takes this path: it forgets the old upload, stores the event, draws its picture and
// text and starts its sounds.
void NewMiddleSchoolWriting::loadData(const kivranevents _event, const int _step)
{
    beginEvent(_event, _step);
    // Replies to the uploads of the event before are not this one's.
    for (auto *holder : findChildren<EntityNetworkReplyHolder *>(QString(), Qt::FindDirectChildrenOnly))
        holder->disconnect(this);
    // A new upload of this event sets the pointer again.
    m_replyHolder = nullptr;
    m_kivranevents = _event;
    takeIntroduction();
    // The style sheet is set even for an event with no picture.
    const QString picture = ZoRouterManager::instance()->getResourceFilePath(_event.picture);
    widgetPic->setStyleSheet(QStringLiteral("QWidget#widgetPic{border-image: url(%1);}").arg(picture));
    // Runs after m_kivranevents is stored, because fitPicture reads its picture.
    fitPicture();
    label_text->setText(_event.text);
    // The event's own sound then waits for slot_playOverThenNext with "system" after the last
    // introduction item. With no introduction and no sound, nothing plays and the page waits for
    // the finish button.
    if (playIntroductionItem())
        return;
    if (!_event.media_filename.isEmpty())
        playEventItem();
}

void NewMiddleSchoolWriting::playEventItem()
{
    // slot_playOverThenNext acts only on "system", so nothing follows the end of this sound.
    m_invokerStr = QStringLiteral("event");
    operaterMedia(m_kivranevents.media_type, m_kivranevents.media_filename, m_kivranevents.timeRange);
}

// Window 1200 and row 700 give min(800, 420) = 420 wide and int(420 / 600 * 337) = 235 high, in
// the 600 : 337 shape.
QSize NewMiddleSchoolWriting::pictureArea(int windowWidth, int rowWidth)
{
    // Two thirds of the window, but never more than three fifths of the row, so that the task's
    // text keeps a column wide enough to read beside it.
    const int w = qMin(int(windowWidth / 900.0 * 600.0), rowWidth * 3 / 5);
    return QSize(w, int(w / 600.0 * 337.0));
}

// The width leaves 10 px of the area; the height follows the image's shape at the area's full
// width. A 420 x 235 area and an 800 x 600 image give 410 x 315, taller than the area, so it
// scrolls. An invalid image size takes the area less 10 each way, its height never below 0.
QSize NewMiddleSchoolWriting::pictureSize(const QSize &area, const QSize &image)
{
    const int w = area.width() - 10;
    if (image.width() <= 0 || image.height() <= 0)
        return QSize(w, qMax(0, area.height() - 10));
    return QSize(w, int(image.height() * (double(area.width()) / image.width())));
}

void NewMiddleSchoolWriting::fitPicture()
{
    // The row of picture and text: the page less the fixed room at both sides of the column.
    const QSize area = pictureArea(ZamtoMainWindow::instance()->width(), width() - 100);
    scrollArea->setMinimumSize(area);
    scrollArea->setMaximumSize(area);
    const QString path = ZoRouterManager::instance()->getResourceFilePath(m_kivranevents.picture);
    // No picture gives an invalid size on purpose, and so does an unreadable file; both take the
    // fallback in pictureSize.
    const QSize pic = pictureSize(area, m_kivranevents.picture.isEmpty() ? QSize() : QImageReader(path).size());
    widgetPic->setMinimumSize(pic);
    widgetPic->setMaximumSize(pic);
}

void NewMiddleSchoolWriting::on_pushButtonText_clicked()
{
    // Swaps which panel shows and sets the button's caption to match.
    if (schoolWritingWidget->isVisible()) {
        widget_readingSr->show();
        schoolWritingWidget->hide();
        pushButtonText->setText(QString::fromUtf8("收起原文"));
    } else {
        widget_readingSr->hide();
        schoolWritingWidget->show();
        pushButtonText->setText(QString::fromUtf8("查看原文"));
    }
}

void NewMiddleSchoolWriting::on_pushButton_upload_clicked()
{
    // The caption and image filter go to whichever chooser is set.
    const QString file = fileChooser()(this, QString::fromUtf8("选择图片"), QStringLiteral("Image Files(*.jpg *.png *.bmp)"));
    // A cancelled choice gets the failure prompt and sends nothing.
    if (file.isEmpty()) {
        promptMessageWidget::showPromptMessage(QString::fromUtf8(kUploadFailed), this, kToastSeconds);
        return;
    }
    const int partId = ZoRouterManager::instance()->getClassInfo().part_id;
    // Seconds since the epoch, from the millisecond count divided by 1000.
    const QString timestamp = QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
    m_replyHolder = ZamtoWebHttpApi::uploadKivransaveSpeechContent(this, file, QByteArray(), partId, timestamp, 0, 0,
                                                                   QStringLiteral("writing"));
    // Connections are made only when the call returns a holder; the uploading prompt shows either
    // way.
    if (m_replyHolder) {
        connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onSuccess, this,
                &NewMiddleSchoolWriting::slot_onGetKivranUploadSpeechSuccess);
        connect(m_replyHolder, &EntityNetworkReplyHolder::signal_onError, this,
                &NewMiddleSchoolWriting::slot_onGetKivranUploadSpeechFailure);
    }
    promptMessageWidget::showPromptMessage(QString::fromUtf8("正在上传~"), this, kToastSeconds);
}

// The success prompt, then cue 31 with "yes", then the server's reply is logged.
void NewMiddleSchoolWriting::slot_onGetKivranUploadSpeechSuccess(QString response)
{
    promptMessageWidget::showPromptMessage(QString::fromUtf8("图片上传成功~"), this, kToastSeconds);
    playSystemMedia(kThankYouCue, QStringLiteral("yes"));
    qCInfo(lcNewMiddle) << "NewMiddleSchoolWriting upload:" << response;
}

// The reply is not read; the learner gets the same failure prompt as for a cancelled choice.
void NewMiddleSchoolWriting::slot_onGetKivranUploadSpeechFailure(QString response)
{
    Q_UNUSED(response)
    promptMessageWidget::showPromptMessage(QString::fromUtf8(kUploadFailed), this, kToastSeconds);
}

// Asks for the next event whether or not anything was uploaded.
void NewMiddleSchoolWriting::on_pushButton_finish_clicked()
{
    emit signal_playNext();
}

void NewMiddleSchoolWriting::on_pushButton_saveImage_clicked()
{
    // The picture is copied as it is, whatever its own format, under the name chosen.
    const QString target = QFileDialog::getSaveFileName(this, QString::fromUtf8("保存图片"), QStringLiteral("/home"),
                                                        QStringLiteral("*.png"));
    const QString picture = ZoRouterManager::instance()->getResourceFilePath(m_kivranevents.picture);
    if (target.isEmpty() || picture.isEmpty())
        return;
    // Only a copy that was made is reported as saved.
    if (QFile::copy(picture, target))
        promptMessageWidget::showPromptMessage(QString::fromUtf8("下载成功~"), this, 3);
}

// The word that a system cue returns is not acted on here.
void NewMiddleSchoolWriting::slot_playSystemFinish(QString _str)
{
    Q_UNUSED(_str)
}

void NewMiddleSchoolWriting::slot_playOverThenNext(QString _invoker)
{
    // Each end of a system sound plays the next introduction item; after the last one, the event's
    // own sound.
    if (_invoker != QLatin1String("system"))
        return;
    if (!playNextIntroductionItem())
        playEventItem();
}

void NewMiddleSchoolWriting::resizeEvent(QResizeEvent *event)
{
    // The base's own scaling is not wanted here; only the scale factor is kept up to date.
    QWidget::resizeEvent(event);
    // Called for its effect of updating the scale that the sizes below use.
    getScaleFactor();
    setWidgetFont(label_text, 14);
    setWidgetFont(pushButtonText, 15);
    // Spacing, fonts and button sizes are given as at the design size and scaled to the window.
    horizontalLayout_4->setSpacing(getScaleValue(20));
    for (QPushButton *b : {pushButton_saveImage, pushButton_upload, pushButton_finish}) {
        setWidgetSize(150, 36, b, true);
        setWidgetFont(b, 11);
    }
    // While the passage is shown, the picture keeps its last size.
    if (schoolWritingWidget->isVisible())
        fitPicture();
}
