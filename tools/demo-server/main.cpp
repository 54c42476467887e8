// The demo server: the client's application server on 127.0.0.1 with the sample course.
#include "demoserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("yelt-demo-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in application server of the lesson client."));
    parser.addHelpOption();
    const QCommandLineOption course("course", "Sample course folder (made by make-sample-course.sh).", "folder");
    const QCommandLineOption state("state", "Folder for uploads and the log of unanswered requests.", "folder");
    const QCommandLineOption port("port", "Port on 127.0.0.1 (0: any free one).", "port", "0");
    const QCommandLineOption portFile("port-file", "Write the port into this file once listening.", "file");
    const QCommandLineOption newer("newer-version", "Report version 1.2.0, so the client offers an upgrade.");
    const QCommandLineOption relogin("relogin-after", "Answer 999999 to the n-th call of every session.", "n", "0");
    const QCommandLineOption slow("slow", "Wait this long before every answer; files arrive in pieces.", "ms", "0");
    parser.addOptions({course, state, port, portFile, newer, relogin, slow});
    parser.process(app);

    DemoOptions options;
    options.courseDir = parser.value(course);
    if (options.courseDir.isEmpty()) {
        std::fprintf(stderr, "yelt-demo-server: --course is required\n");
        return 2;
    }
    // Without --state, the state folder sits beside the course folder, so a course in
    // "/tmp/sample" keeps its state in "/tmp/sample-state".
    options.stateDir = parser.isSet(state) ? parser.value(state) : options.courseDir + QStringLiteral("-state");
    options.newerVersion = parser.isSet(newer);
    // toInt gives 0 for text that is not a number, so a bad --relogin-after or --slow switches the
    // behaviour off; the summary lines below appear only for values above 0.
    options.reloginAfter = parser.value(relogin).toInt();
    options.slowMs = parser.value(slow).toInt();

    DemoServer server(options);
    QString error;
    if (!server.load(&error)) {
        std::fprintf(stderr, "yelt-demo-server: %s\n", qUtf8Printable(error));
        return 1;
    }
    // toUInt gives 0 for an unparsable port, and the option text describes 0 as asking for any
    // free port; server.port() then reports the port that was chosen.
    if (!server.listen(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "yelt-demo-server: cannot listen on 127.0.0.1:%s\n", qUtf8Printable(parser.value(port)));
        return 1;
    }
    if (parser.isSet(portFile)) {
        // QSaveFile writes to a temporary file and renames it only on commit, so a process waiting
        // for the port file never reads a half-written number.
        QSaveFile f(parser.value(portFile));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(server.port()) + '\n') < 0 || !f.commit()) {
            std::fprintf(stderr, "yelt-demo-server: cannot write %s\n", qUtf8Printable(parser.value(portFile)));
            return 1;
        }
    }
    std::printf("yelt demo server on %s\n", qUtf8Printable(server.baseUrl()));
    std::printf("  lookup address: %s\n", qUtf8Printable(server.lookupUrl()));
    std::printf("  accounts:\n");
    for (const QString &line : server.accountLines())
        std::printf("    %s\n", qUtf8Printable(line));
    std::printf("  study data uploads: %s\n", qUtf8Printable(QDir::toNativeSeparators(server.studyDataLog())));
    std::printf("  requests it cannot answer: %s\n", qUtf8Printable(QDir::toNativeSeparators(server.unansweredLog())));
    if (options.newerVersion)
        std::printf("  reports version 1.2.0 (upgrade offer)\n");
    if (options.reloginAfter > 0)
        std::printf("  answers 999999 to call %d of every session\n", options.reloginAfter);
    if (options.slowMs > 0)
        std::printf("  answers after %d ms\n", options.slowMs);
    // Flushing before exec lets a parent that reads stdout through a pipe see the summary at once,
    // instead of after the buffer fills.
    std::fflush(stdout);
    return app.exec();
}
