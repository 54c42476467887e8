/*
 * A label that carries a payload, a key, a value and a click count beside its shown text. The
 * label changes only the click count itself, adding one on each mouse release and then emitting
 * signal_clickWidgetItem. The other fields are kept for the owning page.
 */
#pragma once
#include <QLabel>
#include <QVariant>

// Clickable, countable word or picture label with a payload and two texts.
class MyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MyLabel(QWidget *parent = nullptr);

    QVariant getData() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }
    QString getKey() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString getValue() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    int getClickCount() const { return m_clickCount; }
    // Lets the owner reset or preset the count that mouseReleaseEvent raises.
    void setClickCount(int count) { m_clickCount = count; }

signals:
    void signal_searchItem(QVariant data);
    void signal_doubleClickItem();
    void signal_clickWidgetItem(MyLabel *label);

protected:
    // Counts a release from any button, wherever the press began.
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QVariant m_data;
    int m_clickCount = 0;
    QString m_key;
    QString m_value;
};
