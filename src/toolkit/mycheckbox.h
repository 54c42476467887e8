#pragma once
#include <QCheckBox>

// Part filter of the portfolio; reports its part id on every change.
class MyCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit MyCheckBox(QWidget *parent = nullptr);

    QString getPartId() const { return m_partId; }
    void setPartId(const QString &partId) { m_partId = partId; }

signals:
    void signal_toggled(QString _partId);

public slots:
    void slot_toggled(bool checked);

private:
    QString m_partId;
};
