#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The file named on the command line is read while the program starts.
    if (argc > 1)
        quirnel::preloadCommandLineFile(QString::fromLocal8Bit(argv[1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirnel"));
    QApplication::setOrganizationName(QStringLiteral("Quirnel"));
    quirnel::StartWithSplash(quirnel::commandLinePath(QApplication::arguments()));
    return QApplication::exec();
}
