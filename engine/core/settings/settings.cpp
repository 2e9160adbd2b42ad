/*
 * Reads and writes typed values in INI files, addressed by file, section and key. Numbers and
 * flags are written as text through WriteSettingString, while reads look for a kept value first
 * and turn to the file only when there is none. CSettingsFile remembers a file and a section and
 * passes its strings through in their 8-bit text form. The general and channel stores are single
 * objects, built on the first call and shared by their callers.
 */
#include "engine/core/settings/settings.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/settings/kept_settings.h"
#include "engine/core/strings/text_buffers.h"
#include "engine/platform/files/profile_file.h"

static const char kMarker = 1;

static std::string WithoutMarkers(const char* text)
{
    std::string cleaned;
    for (const char* c = text; *c; ++c)
    {
        if (*c != kMarker)
            cleaned += *c;
    }
    return cleaned;
}

static std::string CleanSection(const char* section)
{
    return WithoutMarkers(SkipSpace(section));
}

int32_t ReadSettingInt(const char* file, const char* section, const char* key, int32_t defaultValue)
{
    std::string kept;
    // A kept value is one the file has not taken yet, so it has to win: the file could still
    // answer with the older value.
    if (FindKeptSetting(file, CleanSection(section), WithoutMarkers(key), kept))
        return ParseProfileInt(kept, defaultValue);
    return ReadProfileInt(file, CleanSection(section), WithoutMarkers(key), defaultValue);
}

void WriteSettingInt(const char* file, const char* section, const char* key, int32_t value)
{
    CString text;
    text.Format("%d", value);
    WriteSettingString(file, section, key, text.GetText());
}

bool ReadSettingBool(const char* file, const char* section, const char* key, bool defaultValue)
{
    // Any stored integer other than 0 counts as true, so "2" reads as true just like "1".
    return ReadSettingInt(file, section, key, defaultValue ? 1 : 0) != 0;
}

void WriteSettingBool(const char* file, const char* section, const char* key, bool value)
{
    WriteSettingString(file, section, key, value ? "1" : "0");
}

float ReadSettingFloat(const char* file, const char* section, const char* key, float defaultValue)
{
    // The default travels as text too, so it comes back with six significant digits: 0.1234567
    // returns as 0.123457 when the key is missing.
    CString text;
    text.Format("%g", static_cast<double>(defaultValue));
    ReadSettingString(file, section, key, text);
    CString number;
    // Only the first 19 characters take part in the number; atof gives 0 when they do not start
    // with one.
    text.Left(number, 19);
    return static_cast<float>(std::atof(number.GetText()));
}

void WriteSettingFloat(const char* file, const char* section, const char* key, float value)
{
    CString text;
    text.Format("%g", static_cast<double>(value));
    WriteSettingString(file, section, key, text.GetText());
}

void ReadSettingString(const char* file, const char* section, const char* key, CString& value)
{
    // Cleaning shortens a default that holds markers, which is how the request for a marked result
    // shows: a marker before each of "ab" makes length 4 against a cleaned size of 2.
    std::string defaultValue = WithoutMarkers(value.GetText());
    bool marked = defaultValue.size() != value.GetLength();
    std::string stored;
    if (!FindKeptSetting(file, CleanSection(section), WithoutMarkers(key), stored))
        stored = ReadProfileString(file, CleanSection(section), WithoutMarkers(key), defaultValue);
    if (!marked)
    {
        value.Assign(stored.data(), static_cast<uint32_t>(stored.size()));
        return;
    }
    CString result;
    // Each stored character becomes two. With the final size reserved, the appends below run in
    // place instead of reallocating for each character.
    result.Reserve(static_cast<uint32_t>(stored.size() * 2));
    for (char c : stored)
    {
        result += kMarker;
        result += c;
    }
    value = result;
}

void ReadSettingString(const char* file, const char* section, const char* key, char* buffer, size_t size)
{
    // Without a single byte there is no room even for the terminator, so the buffer is not
    // touched.
    if (size == 0)
        return;
    CString value(buffer);
    bool marked = std::strchr(buffer, kMarker) != nullptr;
    ReadSettingString(file, section, key, value);
    // A marked character is never separated from its marker.
    size_t length = value.GetLength();
    size_t room = size - 1;
    // With size 8 the room is 7: a plain text may use all 7 bytes, a marked one is rounded down to
    // 6, three whole pairs.
    if (length > room)
        length = marked ? room & ~static_cast<size_t>(1) : room;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = value[static_cast<uint32_t>(i)];
    buffer[length] = 0;
}

void WriteSettingString(const char* file, const char* section, const char* key, const char* value)
{
    WriteSettingKeeping(file, CleanSection(section), WithoutMarkers(key), WithoutMarkers(value));
}

// Both names are copied into the object, so the caller's texts need not outlive the call.
CSettingsFile::CSettingsFile(const char* fileName, const char* sectionName) : m_FileName(fileName), m_SectionName(sectionName)
{
}

void CSettingsFile::SetFileName(const char* fileName)
{
    m_FileName = fileName;
}

void CSettingsFile::ReadString(const char* key, CString& value) const
{
    ReadStringIn(m_SectionName.GetText(), key, value);
}

void CSettingsFile::ReadStringIn(const char* section, const char* key, CString& value) const
{
    // The default is encoded first because ReadSettingString works on 8-bit text. When the key is
    // missing, that encoded default comes back and the decoding below restores it, so both
    // outcomes take the same path.
    CString text;
    value.EncodeForText(text);
    ReadSettingString(m_FileName.GetText(), section, key, text);
    text.DecodeFromText();
    value = text;
}

void CSettingsFile::WriteString(const char* section, const char* key, const CString& value) const
{
    CString text;
    value.EncodeForText(text);
    WriteSettingString(m_FileName.GetText(), section, key, text.GetText());
}

CSettingsFile& GetGeneralSettings()
{
    // Each call returns the same object, so a SetFileName on it redirects later reads and writes
    // by every user of this store.
    static CSettingsFile general(GetConfigIniPath(), "Options");
    return general;
}

CSettingsFile& GetChannelSettings()
{
    static CSettingsFile channel(".\\Date2.dat", "Channel");
    return channel;
}

CString GetSettingsFilePath(const char* title, bool inProgramFolder)
{
    CString path;
    if (inProgramFolder)
        path.Format(".\\\\%s.CFG", title);
    else
        path.Format("%sCD.INI", title);
    return path;
}

const char* GetConfigIniPath()
{
    return ".\\Config.INI";
}
