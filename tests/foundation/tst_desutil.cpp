/*
 * Checks the password cipher against fixed vectors and the openssl tool. encryptPassword gives
 * lowercase hex of a DES-CBC encryption whose key and IV are the same eight bytes, desCbcCrypt
 * turns that cipher back into the password, and bytesToHexString writes each byte high nibble
 * first. Padding always adds at least one byte, so the hex length is (n / 8 + 1) * 16. The openssl
 * comparison skips rather than fails when the tool cannot run.
 */
#include <QtTest>

#include "desutil.h"

class TstDesUtil : public QObject
{
    Q_OBJECT
private:
    // Cipher text from the openssl tool, or empty when the tool cannot run here.
    static QByteArray opensslHex(const QByteArray &plain)
    {
        // openssl takes key and IV as hex; the same eight bytes serve as both, as in the
        // desCbcCrypt call below.
        const QString key = QString::fromLatin1(QByteArray("vostrelk").toHex());
        QProcess p;
        // DES is offered only by openssl's legacy provider, and naming a provider stops the
        // default one from loading unless it is named too.
        p.start("openssl", {"enc", "-des-cbc", "-K", key, "-iv", key, "-provider", "legacy",
                            "-provider", "default"});
        if (!p.waitForStarted(5000))
            return {};
        p.write(plain);
        p.closeWriteChannel();
        // A failed start, a timeout or a non-zero exit all give empty output, which the caller
        // turns into a skip.
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return {};
        return p.readAllStandardOutput().toHex();
    }

private slots:
    void knownVectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QByteArray("") << "c93c97de1ed53570";
        QTest::newRow("7 bytes") << QByteArray("1234567") << "882b51f26fd0f493";
        QTest::newRow("8 bytes") << QByteArray("12345678") << "5c64bdcd15e4c396803a2be4e7ad0ae5";
        QTest::newRow("abc123") << QByteArray("abc123") << "020b1360b3f82461";
    }
    void knownVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QString, hex);
        QCOMPARE(encryptPassword(password.constData()), hex);
        // A second call must match the first, so no state may carry over between calls.
        QCOMPARE(encryptPassword(password.constData()), hex);
    }

    void lengthsAndAlphabet()
    {
        const QRegularExpression hexOnly("^[0-9a-f]+$");
        for (int n = 0; n <= 24; ++n) {
            const QByteArray pw(n, 'x');
            const QString hex = encryptPassword(pw.constData());
            // Padding adds a whole block when n is a multiple of 8: n = 7 gives 16 hex digits, n =
            // 8 gives 32.
            QCOMPARE(hex.size(), (n / 8 + 1) * 16);
            QVERIFY(hexOnly.match(hex).hasMatch());
        }
    }

    void longPasswordAgreesWithOpenssl()
    {
        QByteArray pw;
        for (int i = 0; i < 3000; ++i)
            pw.append(char('!' + i % 90));
        const QString hex = encryptPassword(pw.constData());
        QCOMPARE(hex.size(), (3000 / 8 + 1) * 16);

        QByteArray cipher = QByteArray::fromHex(hex.toLatin1());
        QByteArray back(cipher.size(), '\0');
        int backLen = 0;
        const unsigned char key[8] = {'v', 'o', 's', 't', 'r', 'e', 'l', 'k'};
        // Decrypting with the same key and IV must succeed, and backLen excludes the padding, so
        // left(backLen) must equal the password.
        QCOMPARE(desCbcCrypt(reinterpret_cast<const unsigned char *>(cipher.constData()), cipher.size(),
                             reinterpret_cast<unsigned char *>(back.data()), &backLen, key, key, 0),
                 0);
        QCOMPARE(back.left(backLen), pw);

        const QByteArray reference = opensslHex(pw);
        if (reference.isEmpty())
            QSKIP("the openssl tool with the legacy provider is not available");
        QCOMPARE(hex.toLatin1(), reference);
    }

    void hexDigitsHighHalfFirst()
    {
        const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
        QCOMPARE(bytesToHexString(bytes, 4), std::string("000fa5ff"));
    }
};

QTEST_GUILESS_MAIN(TstDesUtil)
#include "tst_desutil.moc"
