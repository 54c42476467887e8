#pragma once
#include <QIODevice>

// Turns the microphone blocks of a recording into a level from 0 to 127 for the bottom bar.
class DataSource : public QIODevice
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);

    // The level of one sample byte.
    static int levelOf(unsigned char b);
    // The step is shared by every recording; tests start it from 0.
    static void resetStep();

signals:
    void volumnValue(int);

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *data, qint64 len) override;

private:
    static int s_step;
};
