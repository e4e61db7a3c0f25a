#include "AppPaths.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppPaths::initFromArguments(app.arguments());
    QWidget window;
    window.setWindowTitle(QStringLiteral(VAKO_BUNDLE_NAME));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
