// Makes the sample course of the demo server.
// Usage: yelt-make-course <tables folder> <output folder> <version>
// Needs espeak-ng and ffmpeg on the path.

#include "coursebuilder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: yelt-make-course <tables folder> <output folder> <version>\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    CourseBuilder builder(args.at(1), args.at(2), args.at(3));
    if (!builder.build()) {
        std::fprintf(stderr, "yelt-make-course: %s\n", qUtf8Printable(builder.error()));
        return 1;
    }
    std::printf("sample course written to %s in %.1f s\n", qUtf8Printable(args.at(2)), clock.elapsed() / 1000.0);
    return 0;
}
