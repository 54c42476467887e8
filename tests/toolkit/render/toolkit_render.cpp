// Renders the main window with its loading overlay, a two-button message box, a toast, the
// progress ring and the rich-text passage at the design size and at twice it, and checks that
// the pictures exist and that Chinese text is drawn with real glyphs.

#include "basewidget.h"
#include "clickitemwidget.h"
#include "headcontrolwidget.h"
#include "mesgboxwidhget.h"
#include "promptmessagewidget.h"
#include "qrichtext.h"
#include "qroundprogressbar.h"
#include "toolkitinit.h"
#include "yeltslider.h"
#include "zamtomainwindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Builds one reading_sr event; isTitle 1 marks the heading lines of the passage.
kivranevents sentence(const QString &text, int isTitle = 0)
{
    kivranevents e;
    e.type = QStringLiteral("reading_sr");
    e.text = text;
    e.is_title = isTitle;
    return e;
}

QVector<kivranevents> passage()
{
    // Two title lines, one English and one Chinese, then four sentences, one of which holds a
    // newline inside its text.
    return {sentence(QStringLiteral("Unit 3 My School"), 1),
            sentence(QStringLiteral("我的学校"), 1),
            sentence(QStringLiteral("This is my school.")),
            sentence(QStringLiteral("It is big and beautiful.")),
            sentence(QStringLiteral("There are many trees and flowers.\nWe love our school.")),
            sentence(QStringLiteral("Welcome to my school!"))};
}

// A stand-in page that shows the shared widgets the way the lesson pages combine them.
class DemoPage : public BaseWidget
{
public:
    DemoPage()
    {
        setObjectName(QStringLiteral("demoPage"));
        // Selecting by object name limits the background colour to the page itself instead of
        // every child widget.
        setStyleSheet(QStringLiteral("QWidget#demoPage{background-color:#eef5fa;}"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        head = new HeadControlWidget(this);
        head->setStyleSheet(QStringLiteral("HeadControlWidget{background-color:#5ac8fc;}"));
        // Without WA_StyledBackground a plain QWidget subclass does not paint the style sheet
        // background.
        head->setAttribute(Qt::WA_StyledBackground);
        head->captionLabel()->setText(QStringLiteral("  第三单元  课文朗读"));
        head->captionLabel()->setStyleSheet(QStringLiteral("color:#ffffff;"));
        layout->addWidget(head);

        auto *body = new QHBoxLayout;
        body->setContentsMargins(20, 20, 20, 20);
        body->setSpacing(20);
        text = new QRichText(this);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        text->setStyleSheet(QStringLiteral("background-color:#ffffff;padding:12px;"));
        // Shows the six-event passage with step 3 marked as the current one.
        text->setTextWithEventsAndCurrentStep(passage(), 3);
        body->addWidget(text, 3);

        auto *side = new QVBoxLayout;
        ring = new QRoundProgressBar(this);
        // A range of 0..30 at value 20 draws the ring two thirds full.
        ring->setRange(0, 30);
        ring->setValue(20);
        QPalette palette = ring->palette();
        palette.setColor(QPalette::Highlight, QColor(0xfe, 0xad, 0x00));
        palette.setColor(QPalette::Base, QColor(0xe6, 0xe6, 0xe6));
        palette.setColor(QPalette::AlternateBase, Qt::white);
        palette.setColor(QPalette::Window, QColor(0xee, 0xf5, 0xfa));
        ring->setPalette(palette);
        side->addWidget(ring, 0, Qt::AlignHCenter);
        const QStringList options = {QStringLiteral("big"), QStringLiteral("small"),
                                     QStringLiteral("美丽的")};
        for (int i = 0; i < options.size(); ++i) {
            auto *chip = new ClickItemWidget(this);
            kivranDataListItem item;
            item.text = options.at(i);
            // Labels come from the index, giving A, B and C; the third option is Chinese, so the
            // chips draw both scripts.
            chip->bindData(QString(QChar('A' + i)), item, true);
            chips << chip;
            side->addWidget(chip);
        }
        side->addStretch();
        auto *slider = new YeltSlider(Qt::Horizontal, this);
        slider->setRange(0, 1000);
        slider->setValue(400);
        side->addWidget(slider);
        body->addLayout(side, 2);
        layout->addLayout(body);
    }

    void applyScale()
    {
        // Recomputes the stored factor from the current window size first, because the setters
        // below read that stored value rather than the window.
        BaseWidget::getScaleFactor();
        BaseWidget::setWidgetFont(text, 16);
        BaseWidget::setWidgetSize(120, 120, ring, true);
        BaseWidget::setWidgetFont(head->captionLabel(), 12);
        for (ClickItemWidget *chip : qAsConst(chips)) {
            BaseWidget::setWidgetSize(300, 46, chip, false);
            // The maximum height is set separately because setWidgetSize with false leaves the
            // maximum size unbounded.
            chip->setMaximumHeight(BaseWidget::getScaleValue(46));
            BaseWidget::setWidgetFont(chip->textLabel(), 14);
            BaseWidget::setWidgetFont(chip->titleLabel(), 12);
            BaseWidget::setWidgetSize(20, 20, chip->titleLabel(), true);
        }
    }

    HeadControlWidget *head = nullptr;
    QRichText *text = nullptr;
    QRoundProgressBar *ring = nullptr;
    QList<ClickItemWidget *> chips;
};

// Draws a top-level tool window (box, toast) over a picture of the main window, where the
// window system would show it: centred.
QImage composeOver(const QImage &window, QWidget *popup)
{
    // The copy is converted to premultiplied ARGB before the popup is painted over it.
    QImage result = window.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPixmap shot = popup->grab();
    QPainter p(&result);
    // grab() returns device pixels, so dividing by the ratio gives the logical size. At ratio 2, a
    // 400x200 pixmap is placed as 200x100, centred in the window picture.
    const QSize logical = shot.size() / shot.devicePixelRatio();
    p.drawPixmap(QRect(QPoint((window.width() - logical.width()) / 2,
                              (window.height() - logical.height()) / 2),
                       logical),
                 shot);
    return result;
}

QImage glyphImage(const QFont &font, QChar c)
{
    // A 64x64 white canvas with the character drawn in black, centred.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QString(c));
    return image;
}

int inkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}
}

class ToolkitRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chineseTextHasRealGlyphs();
    void render_data();
    void render();

private:
    QDir m_out;
    DemoPage *m_page = nullptr;
};

void ToolkitRender::initTestCase()
{
    // The toolkit is set up before any widget is built.
    initToolkit();
    const QByteArray dir = qgetenv("YELT_RENDER_DIR");
    // YELT_RENDER_DIR chooses the output folder when set; otherwise shots below the current folder
    // is used.
    m_out = QDir(dir.isEmpty() ? QDir::current().filePath(QStringLiteral("shots"))
                               : QString::fromLocal8Bit(dir));
    QVERIFY(m_out.mkpath(QStringLiteral(".")));
    m_page = new DemoPage;
    // The page is registered with the main window singleton under PAGE_MAIN and made the visible
    // page.
    ZamtoMainWindow::instance()->addWidget(PAGE_MAIN, m_page);
    ZamtoMainWindow::instance()->showWidgetPage(PAGE_MAIN);
}

void ToolkitRender::chineseTextHasRealGlyphs()
{
    // Both the Chinese and the English name of the design font must resolve to
    // interfaceFontFamily().
    for (const QString &family : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}) {
        QFont font(family, 24);
        QCOMPARE(QFontInfo(font).family(), interfaceFontFamily());
        // The resolved font must report the character U+4E2D as present.
        QVERIFY(QFontMetrics(font).inFont(QChar(0x4E2D)));
        // Two different characters drawn as missing-glyph boxes would look the same.
        const QImage zhong = glyphImage(font, QChar(0x4E2D));
        const QImage wen = glyphImage(font, QChar(0x6587));
        // More than 20 dark pixels rules out a blank or near-empty drawing.
        QVERIFY(inkPixels(zhong) > 20);
        QVERIFY(inkPixels(wen) > 20);
        QVERIFY(zhong != wen);
    }
}

void ToolkitRender::render_data()
{
    // 960x600 gives factor 1.0 and 1920x1200 gives factor 2.0, so each picture is taken at the
    // design size or at twice it.
    QTest::addColumn<QSize>("size");
    QTest::newRow("960x600") << QSize(960, 600);
    QTest::newRow("1920x1200") << QSize(1920, 1200);
}

void ToolkitRender::render()
{
    QFETCH(QSize, size);
    const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    ZamtoMainWindow *window = ZamtoMainWindow::instance();
    window->resize(size);
    window->show();
    // Grabbing before the window is exposed could capture an unpainted surface.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Scaling runs after resize and show, so the factor comes from the new size; processEvents
    // then lets the layouts settle before the first grab.
    m_page->applyScale();
    QCoreApplication::processEvents();

    QStringList written;
    // A failed save is reported with its path, and each written path is collected for the
    // read-back at the end.
    auto save = [&](const QImage &image, const QString &name) {
        const QString path = m_out.filePath(name + "_" + tag + ".png");
        QVERIFY2(image.save(path), qPrintable(path));
        written << path;
    };

    // This picture of the page alone is also the backdrop for the message box and toast.
    const QImage plain = window->grab().toImage();
    save(plain, QStringLiteral("page"));

    window->showLoading(QString());
    QTest::qWait(150); // a few animation frames
    save(window->grab().toImage(), QStringLiteral("loading"));
    window->hideLoading();

    auto *box = new MesgBoxWidhget(window);
    box->setTitle(QStringLiteral("提示"));
    box->setText(QStringLiteral("确定要退出本课吗？退出后本部分的学习记录将会保存。"));
    box->setButtonTexts(QStringLiteral("确定"), QStringLiteral("取消"));
    box->setButtonMode(true);
    box->show();
    QCoreApplication::processEvents();
    // The box is a separate top-level window and does not appear in window->grab(), so it is
    // composed over the plain page.
    save(composeOver(plain, box), QStringLiteral("messagebox"));
    delete box;

    // The test takes the last promptMessageWidget child of the main window as the toast just
    // shown, and deletes it itself.
    promptMessageWidget::showPromptMessage(
        QStringLiteral("数据加载缓慢,请检查网络连接状态,然后重新尝试！"), nullptr, 5);
    auto *toast = window->findChildren<promptMessageWidget *>().last();
    QCoreApplication::processEvents();
    save(composeOver(plain, toast), QStringLiteral("toast"));
    delete toast;

    save(m_page->ring->grab().toImage(), QStringLiteral("ring"));
    save(m_page->text->grab().toImage(), QStringLiteral("richtext"));

    // Each file is read back, so a PNG that was written but cannot be decoded also fails.
    for (const QString &path : qAsConst(written)) {
        QVERIFY(QFileInfo(path).size() > 0);
        const QImage back(path);
        QVERIFY2(!back.isNull(), qPrintable(path));
    }
    // The page picture must match the requested window size exactly, for example 1920x1200.
    QCOMPARE(QImage(m_out.filePath("page_" + tag + ".png")).size(), size);
    window->hide();
}

QTEST_MAIN(ToolkitRender)
#include "toolkit_render.moc"
