// The reference of bench_startup: an empty Qt Widgets window that prints, in milliseconds since
// the epoch, when it is first painted, and ends. With "--share-gl" it first asks for the shared
// OpenGL contexts that the program needs for its web pages.
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class EmptyWindow : public QWidget
{
protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            std::printf("painted %lld\n", QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QWidget::event(e);
    }

private:
    bool m_painted = false;
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--share-gl") == 0)
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(306, 426);
    window.show();
    return app.exec();
}
