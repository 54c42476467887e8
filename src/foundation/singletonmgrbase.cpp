#include "singletonmgrbase.h"

namespace yelt {
const QString kRememberLoginKey = QStringLiteral("zamtoLogin/info");
// No public server of ours exists; the log-in replaces this with the looked-up address.
const QString kDefaultBaseUrl = QStringLiteral("https://api.yelt.invalid/");
const QString kDownloadingSuffix = QStringLiteral(".yelt");
}
