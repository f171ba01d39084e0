#pragma once
// Starting other programs: always the program's path and an argument list, never a shell.

#include <QString>
#include <QStringList>

namespace quirnel {

// Starts program detached with args; false with error set when it could not be started.
bool startProgram(const QString& program, const QStringList& args, QString* error = nullptr);

}  // namespace quirnel
