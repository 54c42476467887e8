#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("yelt"));
    label.resize(960, 600);
    label.show();
    return app.exec();
}
