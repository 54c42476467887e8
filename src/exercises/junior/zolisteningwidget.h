#pragma once
#include "juniorpage.h"
#include "pageneeds.h"

class QHBoxLayout;
class QLabel;
class QTextEdit;

// A listening event: the part's introduction (first listening event of a part only), then the
// event's audio with its picture or its video, and on the last event of a listening or dialog
// part the accuracy summary. Senior-high parts also list their keywords beside the picture.
class ZoListeningWidget : public JuniorPage
{
    Q_OBJECT
public:
    explicit ZoListeningWidget(QWidget *parent = nullptr);
    // What the page needs of an event of `type`, and what it passes over (pageneeds.h).
    static PageNeeds pageNeeds(const QString &type);

    void setAllEventList(kivranevents_t _events);
    void loadData(const kivranevents _event, const int _step) override;

public slots:
    void isDisPlayKewordWords(kivranevents _dataInfo);
    void slot_playOverThenNext(QString _str) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    VideoPlace videoPlace() override;

private:
    void setupUi();

    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelPic = nullptr;
    QTextEdit *textEdit = nullptr;

};
