#pragma once
#include <QLabel>

// Part label of the lesson menus; with a picture it paints it inside a circle.
class ClickedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickedLabel(QWidget *parent = nullptr);
    ClickedLabel(const QString &text, QWidget *parent = nullptr);

    void setPartInfo(int partId, int partCount, int index);
    int getPartId() const { return m_partId; }
    int getPartCount() const { return m_partCount; }
    int getPartIndex() const { return m_index; }

signals:
    void Clicked(ClickedLabel *clicked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_partId = 0;
    int m_partCount = 0;
    int m_index = 0;
};
