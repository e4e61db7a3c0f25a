// vako-art RESOURCES_DIR: draws every picture and sound the application ships into RESOURCES_DIR/images
// and RESOURCES_DIR/sounds. The output is committed; run it again after changing a drawing.
#include "tools/vako-screens/art/ArtKit.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

void drawBackgrounds(const QString &dir);
void drawSheets(const QString &dir);
void drawPictures(const QString &dir);
void drawWeather(const QString &dir);
void drawPaxMarks(const QString &dir);
int drawSounds(const QString &dir);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: vako-art RESOURCES_DIR\n";
        return 2;
    }
    const QString images = QDir(args.at(1)).filePath(QStringLiteral("images"));
    const QString sounds = QDir(args.at(1)).filePath(QStringLiteral("sounds"));
    QDir().mkpath(images);
    drawBackgrounds(images);
    drawSheets(images);
    drawPictures(images);
    drawWeather(images);
    drawPaxMarks(images);
    const int wavs = drawSounds(sounds);
    QTextStream(stderr) << Art::savedCount() << " pictures, " << wavs << " sounds\n";
    return 0;
}
