/*
 * Declares nested JSON records for speech results: the info record holds a result record, which
 * holds a vector of word records, so each is declared before the one that contains it. Each
 * record's fields are listed once, as type and name pairs, in a *_FIELDS macro handed to
 * YELT_JSON_RECORD_FIELDS inside the struct, and YELT_JSON_DECLARE_READERS follows each struct.
 */
#pragma once

// Records of the speech engine's result and input-level texts. The speech service renames every
// per-word key "char" to "word" before a result reaches these readers.

#include "jsonutil.h"

#define SPEECHRECOGNITIONWORD_FIELDS(F)                                                            \
    F(int, score)                                                                                  \
    F(QString, word)

struct SpeechRecognitionWord
{
    YELT_JSON_RECORD_FIELDS(SPEECHRECOGNITIONWORD_FIELDS)
};
YELT_JSON_DECLARE_READERS(SpeechRecognitionWord)

#define SPEECHRECOGNITIONRESULT_FIELDS(F)                                                          \
    F(int, overall)                                                                                \
    F(QVector<SpeechRecognitionWord>, details)                                                     \
    F(int, conf)                                                                                   \
    F(QString, rec)

struct SpeechRecognitionResult
{
    // details needs SpeechRecognitionWord to be a complete type, which its earlier declaration
    // provides.
    YELT_JSON_RECORD_FIELDS(SPEECHRECOGNITIONRESULT_FIELDS)
};
YELT_JSON_DECLARE_READERS(SpeechRecognitionResult)

#define SPEECHRECOGNITIONINFO_FIELDS(F)                                                            \
    F(QString, recordId)                                                                           \
    F(QString, tokenId)                                                                            \
    F(QString, applicationId)                                                                      \
    F(QString, audioUrl)                                                                           \
    F(QString, dtLastResponse)                                                                     \
    F(QString, refText)                                                                            \
    F(SpeechRecognitionResult, result)

struct SpeechRecognitionInfo
{
    // Holds the whole result as a nested record, alongside six text fields.
    YELT_JSON_RECORD_FIELDS(SPEECHRECOGNITIONINFO_FIELDS)
};
YELT_JSON_DECLARE_READERS(SpeechRecognitionInfo)

#define SOUNDINTENSITY_FIELDS(F)                                                                   \
    F(double, sound_intensity)

struct soundIntensity
{
    // A single double; the struct name starts in lower case, and the readers macro below names it
    // exactly so.
    YELT_JSON_RECORD_FIELDS(SOUNDINTENSITY_FIELDS)
};
YELT_JSON_DECLARE_READERS(soundIntensity)
