/*
 * Declares the answer chip. Its owner binds an item, listens for signal_selectItem and
 * signal_selectFinish, and resets the look through slot_resetItem, while the accessors let it
 * restyle the panel and labels.
 */
#pragma once
#include <QWidget>

#include "kivrangetclassinfo.h"

class QHBoxLayout;
class QLabel;

// One answer chip of the read-and-click fill-in exercise.
class ClickItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClickItemWidget(QWidget *parent = nullptr);

    void bindData(const QString title, const kivranDataListItem item, bool enabled);
    QWidget *backPanel() const { return m_ui.widgetBack; }
    QLabel *titleLabel() const { return m_ui.labelTitle; }
    QLabel *textLabel() const { return m_ui.labelText; }

signals:
    void signal_selectFinish(bool _isCorrect, QString _str);
    void signal_selectItem(bool _isCorrect, QString _str, int id);

public slots:
    void slot_resetItem();

protected slots:
    void slot_selectFinish();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupUi();

    // Widgets built by setupUi; each is owned by its Qt parent, not by this struct.
    struct Form {
        QHBoxLayout *horizontalLayout = nullptr;
        QWidget *widgetBack = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QLabel *labelTitle = nullptr;
        QLabel *labelText = nullptr;
    } m_ui;
    kivranDataListItem m_item;
    // False until bindData, so a chip never bound ignores presses.
    bool m_enabled = false;
};
