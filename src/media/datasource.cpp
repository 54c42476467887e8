#include "datasource.h"

#include <cstdlib>

int DataSource::s_step = 0;

DataSource::DataSource(QObject *parent) : QIODevice(parent) {}

int DataSource::levelOf(unsigned char b)
{
    return std::abs((int(b) - 128) % 128);
}

void DataSource::resetStep()
{
    s_step = 0;
}

qint64 DataSource::readData(char *, qint64)
{
    return -1;
}

qint64 DataSource::writeData(const char *data, qint64 len)
{
    if (len <= 0)
        return len;
    // Wrap before the sampled byte would lie past the end of this block.
    if (qint64(s_step) * 20 >= len)
        s_step = 0;
    const int level = levelOf(static_cast<unsigned char>(data[qint64(s_step) * 20]));
    ++s_step;
    emit volumnValue(level);
    return len;
}
