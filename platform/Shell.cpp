/*
 * Launches a program through QProcess with the null device as its input, and reports only whether
 * the launch succeeded.
 */
#include "platform/Shell.h"

#include <QProcess>

namespace quirnel {

bool startProgram(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    if (p.startDetached())
        return true;
    if (error)
        *error = p.errorString();
    return false;
}

}  // namespace quirnel
