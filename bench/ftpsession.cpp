// One FTP session of our client from the command line, as curl makes one, for the benchmark to
// time side by side with curl: a new process logs in, changes folder (for an upload), moves one
// file, quits. quirnel-ftp-session download|upload HOST PORT USER PASSWORD REMOTE LOCAL
// (download: REMOTE file into the folder LOCAL; upload: the file LOCAL as REMOTE, whose folder
// part is changed to first). Exit status 0 when the transfer worked.

#include "ftp/FtpClient.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <functional>

using namespace quirnel;

namespace {

bool request(FtpClient& client, const std::function<void()>& ask)
{
    QEventLoop loop;
    int error = -1;
    const auto c = QObject::connect(&client, &FtpClient::RequestResult, &loop, [&](int, int e, const QString& text) {
        error = e;
        if (e != 0)
            std::fprintf(stderr, "%s\n", qPrintable(text));
        loop.quit();
    });
    ask();
    loop.exec();
    QObject::disconnect(c);
    return error == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8 || (args[1] != "download" && args[1] != "upload")) {
        std::fprintf(stderr, "usage: quirnel-ftp-session download|upload HOST PORT USER PASSWORD REMOTE LOCAL\n");
        return 2;
    }
    const bool upload = args[1] == "upload";
    const QString remote = args[6], local = args[7];
    FtpClient client;
    client.HostAddress = args[2];
    client.HostPort = quint16(args[3].toUInt());
    client.LoginUser = args[4];
    client.LoginPassword = args[5];
    const QString folder = remote.section(u'/', 0, -2);
    const bool ok = request(client, [&] { client.OpenConnection(); })
        && (!upload || folder.isEmpty() || request(client, [&] { client.ChangeFolder(folder); }))
        && (upload ? request(client, [&] { client.SendFile(local, remote.section(u'/', -1)); })
                   : request(client, [&] { client.ReceiveFile(remote, local); }));
    request(client, [&] { client.CloseConnection(); });
    return ok ? 0 : 1;
}
