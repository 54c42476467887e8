/*
 * Declares the answers a message box can give and the box itself. The static showMessageBox
 * creates, shows and waits on a box, then returns its answer as an int. The setters and
 * setButtonMode prepare a box, and exec blocks until the first answer arrives through
 * signal_clickButton.
 */
#pragma once
#include "basemainwidget.h"

#include <QPixmap>
#include <QTimer>

class QLabel;
class QPushButton;

// These are the values that exec and showMessageBox return. The close button, cancel, the time-out
// and a close without an answer all give MESSAGEBOX_CLOSE.
enum YELT_MESSAGEBOX_RETURN : qint32 {
    MESSAGEBOX_CLOSE = 0,
    MESSAGEBOX_OK = 1,
    MESSAGEBOX_DOWNLOAD = 3,
    MESSAGEBOX_MANAGE = 4,
};

// Registers the enum with the meta-type system, so it can travel in a QVariant and in queued
// signal arguments.
Q_DECLARE_METATYPE(YELT_MESSAGEBOX_RETURN)

// The client's modal message box; used through showMessageBox, which blocks in a local event
// loop until the box is answered.
class MesgBoxWidhget : public BaseMainWidget
{
    Q_OBJECT
public:
    explicit MesgBoxWidhget(QWidget *parent = nullptr);
    ~MesgBoxWidhget() override;

    static int showMessageBox(QWidget *parent, const QString &title, const QString &text,
                              QString okText, QString cancelText, bool twoButtons,
                              int timeoutSeconds);

    void setButtonMode(bool twoButtons);
    int exec(int timeoutSeconds);

    void setTitle(const QString &title);
    void setText(const QString &text);
    void setButtonTexts(const QString &okText, const QString &cancelText);

signals:
    void signal_clickButton(YELT_MESSAGEBOX_RETURN result);

public slots:
    void closeBox();
    void ok_clicked();
    void cancle_clicked();
    void downlad_clicked();
    void manage_clicked();

private slots:
    void slot_clickTimeout();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void answer(YELT_MESSAGEBOX_RETURN result);
    static QString buttonSkin(const QString &base, const QString &color);

    QPixmap m_background;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QTimer m_timer;
    YELT_MESSAGEBOX_RETURN m_result = MESSAGEBOX_CLOSE;
    // Set by the first answer. Later answers, time-outs and closes then change nothing, and exec
    // reads m_result instead of waiting.
    bool m_answered = false;
};
