/*
 * A line edit that carries a payload, a name, a key, a value and an index for the page that owns
 * it; the edit itself reads none of them. Focus gains and losses are sent out as signals with a
 * pointer to the edit.
 */
#pragma once
#include <QLineEdit>
#include <QVariant>

// Blank of the cloze and vocabulary exercises; reports focus changes with itself.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyLineEdit(QWidget *parent = nullptr);

    QVariant getData() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString getKey() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString getValue() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    int getIndex() const { return m_index; }
    // The index defaults to 0 until the owner sets it.
    void setIndex(int index) { m_index = index; }

signals:
    void signal_focusInEvent(MyLineEdit *edit);
    void signal_focusOutEvent(MyLineEdit *edit);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QVariant m_data;
    QString m_name;
    QString m_key;
    QString m_value;
    int m_index = 0;
};
