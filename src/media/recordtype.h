#pragma once
#include <QMetaType>

// Recording state reported by the recorder and the speech service to the bottom bar.
enum RECORD_TYPE : qint32 {
    RECORD_RECORDING = 0,
    RECORD_IDLE = 1,
};
Q_DECLARE_METATYPE(RECORD_TYPE)
