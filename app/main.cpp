#include "app/Startup.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    // The application object comes first: the thread that makes it must be the first to touch
    // Qt, which the read-ahead of the command-line file would otherwise be.
    quirnel::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirnel"));
    QApplication::setOrganizationName(QStringLiteral("Quirnel"));
    const QString commandLine = quirnel::commandLinePath(QApplication::arguments());
    // The file named on the command line is read while the program starts.
    quirnel::preloadCommandLineFile(commandLine);
    quirnel::StartWithSplash(commandLine);
    return QApplication::exec();
}
