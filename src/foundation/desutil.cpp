/*
 * Enciphers the log-in password with DES-CBC through OpenSSL's low-level DES calls and writes the
 * result as hex. desCbcCrypt runs block by block: it appends PKCS#5 padding when enciphering, and
 * checks and strips it when deciphering. encryptPassword sizes the output buffer, enciphers under
 * the file's fixed key and IV, and hex-encodes the written bytes.
 */
#include "desutil.h"

// DES is only reachable through the legacy low-level calls in OpenSSL 3.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>
#include <vector>

namespace {
// Eight bytes each, one DES block, as desCbcCrypt copies.
const unsigned char kKey[8] = {'v', 'o', 's', 't', 'r', 'e', 'l', 'k'};
const unsigned char kIv[8] = {'v', 'o', 's', 't', 'r', 'e', 'l', 'k'};
}

int desCbcCrypt(const unsigned char *in, int inLen, unsigned char *out, int *outLen,
                const unsigned char *key, const unsigned char *iv, int enc)
{
    *outLen = 0;
    DES_cblock keyBlock;
    DES_cblock chain;
    std::memcpy(keyBlock, key, 8);
    std::memcpy(chain, iv, 8);
    DES_key_schedule schedule;
    // The unchecked form takes the 8 bytes as they are, without a parity check.
    DES_set_key_unchecked(&keyBlock, &schedule);

    if (enc == 1) {
        const int whole = inLen / 8;
        for (int i = 0; i < whole; ++i) {
            // `chain` carries each cipher block into the next, which makes this CBC rather than
            // block-by-block.
            DES_ncbc_encrypt(in + i * 8, out + *outLen, 8, &schedule, &chain, DES_ENCRYPT);
            *outLen += 8;
        }
        const int r = inLen % 8;
        unsigned char last[8];
        std::memcpy(last, in + whole * 8, r);
        // Example: 13 bytes give one whole block plus 5 bytes padded with three bytes of value 3;
        // 8 bytes give a whole extra block of value 8, so the output is always 1 to 8 bytes
        // longer.
        std::memset(last + r, 8 - r, 8 - r);
        DES_ncbc_encrypt(last, out + *outLen, 8, &schedule, &chain, DES_ENCRYPT);
        *outLen += 8;
        return 0;
    }

    if (inLen <= 0 || inLen % 8 != 0)
        return -1;
    std::vector<unsigned char> plain(inLen);
    for (int i = 0; i < inLen; i += 8)
        DES_ncbc_encrypt(in + i, plain.data() + i, 8, &schedule, &chain, DES_DECRYPT);
    // The last plaintext byte is the pad length; each of the final pad bytes must equal it.
    const int pad = plain[inLen - 1];
    if (pad < 1 || pad > 8)
        return -1;
    for (int i = inLen - pad; i < inLen; ++i)
        if (plain[i] != pad)
            return -1;
    std::memcpy(out, plain.data(), inLen - pad);
    *outLen = inLen - pad;
    return 0;
}

std::string bytesToHexString(const unsigned char *bytes, int length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size_t(length) * 2);
    for (int i = 0; i < length; ++i) {
        // High nibble first: 0xA5 becomes "a5".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

QString encryptPassword(const char *password)
{
    const int n = password ? int(std::strlen(password)) : 0;
    // Sized from the input: a fixed buffer would overflow on a long password.
    std::vector<unsigned char> out(size_t(n / 8 + 1) * 8, 0);
    int outLen = 0;
    // A null password is enciphered as empty: one padding block, 16 hex digits.
    desCbcCrypt(reinterpret_cast<const unsigned char *>(password ? password : ""), n, out.data(),
                &outLen, kKey, kIv, 1);
    return QString::fromStdString(bytesToHexString(out.data(), outLen));
}
