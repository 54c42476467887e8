#pragma once
#include <QList>
#include <QPointer>

#include "optioncolumnspage.h"
#include "pageneeds.h"

// A line of blanks completed by clicking lettered options, one option per blank, in order; the
// options stand in two columns and are shuffled anew for every attempt. One retry after a wrong
// attempt; the row names the option whose click completed the answer.
class FillLinePage : public OptionColumnsPage
{
    Q_OBJECT
public:
    void setKivranEvents(QVector<kivranevents> events);
    void loadData(const kivranevents event, const int step) override;
    void showFillItems();
    void showSelect();

    QString displayText() const { return m_displayText; }

public slots:
    void slot_chooseFinish(kivranDataListItem event);
    void slot_playOverThenNext(QString _invoker) override;
    void slot_playSystemFinish(QString _str) override;

protected:
    explicit FillLinePage(const QString &objectName, QWidget *parent);
    // The line with a lone "_" for each blank.
    virtual QString sourceLine() const = 0;
    // The question's own media before the options may be chosen.
    virtual void startQuestion() = 0;
    QString m_displayText;
    kivranevents m_currentEvent;
    int m_step = 0;

private:
    void startAttempt();
    void closingStep();

    SeniorChecks::ChoiceCheck m_check;
    QString m_completedBy;
    bool m_judged = false;
};

// "fill_in": a sentence with its blanks, after the question's audio.
class heighSchoolFill_in : public FillLinePage
{
    Q_OBJECT
public:
    explicit heighSchoolFill_in(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

protected:
    QString sourceLine() const override;
    void startQuestion() override;
};

// "click_ordering": every option clicked in its right order into a bare line of blanks.
class heightSchoolFillOrderWidget : public FillLinePage
{
    Q_OBJECT
public:
    explicit heightSchoolFillOrderWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

protected:
    QString sourceLine() const override;
    void startQuestion() override;
};
