#include "core/Document.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quirnel;

namespace {

const QByteArray kText = "<p>one text, the same in every run</p>\r\n";

}  // namespace

// Started by the test below in a run of its own: prints the fingerprint of one text.
TEST(DocumentFingerprint, DISABLED_PrintsTheFingerprintOfOneText)
{
    const Document::Fingerprint f = Document::fingerprint(kText);
    printf("fingerprint=%lld:%llu\n", static_cast<long long>(f.size), static_cast<unsigned long long>(f.hash));
}

// A fingerprint no file can be made for: the same text has another one in every run of the
// program, while within a run it stays the same.
TEST(DocumentFingerprint, EveryRunHashesWithASeedOfItsOwn)
{
    EXPECT_EQ(Document::fingerprint(kText), Document::fingerprint(QByteArray(kText)));
    std::vector<std::string> seen;
    for (int run = 0; run < 2; ++run) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_HASH_SEED"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DocumentFingerprint.DISABLED_PrintsTheFingerprintOfOneText"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("fingerprint=(\\d+:\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
        ASSERT_TRUE(m.hasMatch());
        seen.push_back(m.captured(1).toStdString());
    }
    EXPECT_EQ(seen[0].substr(0, seen[0].find(':')), std::to_string(kText.size()));
    EXPECT_NE(seen[0], seen[1]);
}
