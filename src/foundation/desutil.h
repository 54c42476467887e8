#pragma once
#include <QString>
#include <string>

// The log-in password as the server expects it: DES-CBC with PKCS#5 padding under the
// program's fixed key and IV, written as lower-case hexadecimal.
QString encryptPassword(const char *password);

// DES-CBC over inLen bytes with PKCS#5 padding. Enciphering (enc 1) writes 8 * (inLen / 8 + 1)
// bytes to out; deciphering (enc 0) takes whole blocks and writes the unpadded bytes. out must
// hold at least inLen + 8 bytes. *outLen is set to the bytes written. Returns 0, or -1 when a
// cipher text to decipher is not whole blocks or its padding is wrong.
int desCbcCrypt(const unsigned char *in, int inLen, unsigned char *out, int *outLen,
                const unsigned char *key, const unsigned char *iv, int enc);

std::string bytesToHexString(const unsigned char *bytes, int length);
