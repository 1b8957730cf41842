#pragma once

// A throw-away certificate authority for the tests' TLS servers (the MQTT
// broker, the weather networks' HTTPS server), made by openssl in a folder:
// ca.crt signs server.crt (for 127.0.0.1 and localhost, key server.key);
// other-ca.crt signs nothing there. A test program that cannot start
// openssl (the Windows build's, under Wine) copies them from the folder in
// WOLKE_TEST_CERTIFICATES, where the build machine's openssl made them once
// before it (tests/support/make_test_certificates.sh, a ctest fixture).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_certificates {

inline QString run(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
               QString::fromLocal8Bit(p.readAll());
    return {};
}

}  // namespace test_certificates

// The files in `folder`; an empty text, or what went wrong.
inline QString makeTestCertificates(const QString& folder)
{
    using test_certificates::run;
    const auto in = [&](const char* name) { return QDir(folder).filePath(QLatin1String(name)); };
    const QString made = qEnvironmentVariable("WOLKE_TEST_CERTIFICATES");
    if (!made.isEmpty()) {
        for (const char* name : {"ca.crt", "ca.key", "other-ca.crt", "server.crt", "server.key"})
            if (!QFile::copy(QDir(made).filePath(QLatin1String(name)), in(name)))
                return QStringLiteral("cannot copy %1 from %2").arg(QLatin1String(name), made);
        return {};
    }
    const QString caFile = in("ca.crt");
    const QString openssl = QStringLiteral("openssl");
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const char* key, const char* cert, const char* name) {
        return run(openssl,
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                       QStringList{QStringLiteral("-keyout"), in(key), QStringLiteral("-out"), in(cert),
                                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                   QLatin1String(name)},
                   folder);
    };
    QFile ext(in("server.ext"));
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                  "basicConstraints=CA:FALSE\n"
                  "keyUsage=digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n") < 0)
        return QStringLiteral("cannot write ") + ext.fileName();
    ext.close();
    for (const QString& step :
         {authority("ca.key", "ca.crt", "/CN=Wolkenbote Test CA"),
          authority("other-ca.key", "other-ca.crt", "/CN=Someone Else's CA"),
          run(openssl,
              QStringList{QStringLiteral("req")} + ec +
                  QStringList{QStringLiteral("-keyout"), in("server.key"), QStringLiteral("-out"),
                              in("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
              folder),
          run(openssl,
              {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), in("server.csr"),
               QStringLiteral("-CA"), caFile, QStringLiteral("-CAkey"), in("ca.key"),
               QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), in("server.crt"),
               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), in("server.ext")},
              folder)})
        if (!step.isEmpty())
            return step;
    return {};
}

