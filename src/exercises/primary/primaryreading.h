#pragma once
#include <QList>
#include <QPointer>
#include <QString>

#include "exercisepage.h"
#include "pageneeds.h"
#include "readingtranslationwidget.h"

class QHBoxLayout;
class QPushButton;
class QRichText;
class QScrollArea;
class QVBoxLayout;

// The part's sentences as one passage to read, the part's prompts, and a "翻译" button that
// opens the Chinese of every sentence over the main window. Nothing is spoken or scored; the
// pupil goes on with the course page's buttons.
class PrimaryReading : public ExercisePage
{
    Q_OBJECT
public:
    explicit PrimaryReading(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);
    ~PrimaryReading() override;

    void setData(QVector<kivranevents> events, int step);
    void loadData(const kivranevents event, const int step) override;

    ReadingTranslationWidget *translationWidget() const { return m_translationWidget; }

public slots:
    void slot_playOverThenNext(QString _invoker) override;

private slots:
    void on_pushButtonTr_clicked();
    void slot_currentCourseFinish();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetBack = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButtonTr = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QRichText *contentLabel = nullptr;

    QList<QString> m_translations;
    QPointer<ReadingTranslationWidget> m_translationWidget;
};
