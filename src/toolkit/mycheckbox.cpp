/*
 * Turns each toggle into signal_toggled carrying the stored part id; the checked state is dropped.
 */
#include "mycheckbox.h"

MyCheckBox::MyCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, &MyCheckBox::slot_toggled);
}

void MyCheckBox::slot_toggled(bool checked)
{
    Q_UNUSED(checked)
    emit signal_toggled(m_partId);
}
