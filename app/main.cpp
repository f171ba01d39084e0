#include "app/Startup.h"
#include "app/frmSplash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The file named on the command line is read while the program starts.
    if (argc > 1)
        quirnel::preloadCommandLineFile(QString::fromLocal8Bit(argv[1]));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirnel"));
    QApplication::setOrganizationName(QStringLiteral("Quirnel"));

    auto* splash = new quirnel::frmSplash;
    splash->show();
    splash->raise();
    QApplication::processEvents();

    quirnel::StartUp(quirnel::commandLinePath(QApplication::arguments()));
    splash->raise();
    return QApplication::exec();
}
