#include "engine/core/localization/localization_table.h"

#include <algorithm>
#include <cstring>

#include "engine/core/program/error_report.h"
#include "engine/core/files/file.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/files/stream.h"
#include "engine/core/program/notice_text.h"

static const char ENGLISH_PREFIX[] = "ENGLISH: ";
static const char LOCALIZED_PREFIX[] = "LOCALIZED: ";
static const char END_MARK[] = "[END]";
static const uint32_t ENGLISH_PREFIX_LENGTH = sizeof(ENGLISH_PREFIX) - 1;
static const uint32_t LOCALIZED_PREFIX_LENGTH = sizeof(LOCALIZED_PREFIX) - 1;
static const uint32_t END_MARK_LENGTH = sizeof(END_MARK) - 1;

static bool s_TokenCheckEnabled = true;

CLocalizationTable& GetLocalizationTable()
{
    static CLocalizationTable* table = new CLocalizationTable;
    return *table;
}

bool CLocalizationTable::SetTokenCheckEnabled(bool enabled)
{
    bool previous = s_TokenCheckEnabled;
    s_TokenCheckEnabled = enabled;
    return previous;
}

static bool StartsWithNoCase(const CString& line, const char* prefix, uint32_t length)
{
    return line.GetLength() >= length && line.CompareNoCaseN(prefix, length) == 0;
}

static bool StartsAnEntryBlock(const CString& line)
{
    return StartsWithNoCase(line, LOCALIZED_PREFIX, LOCALIZED_PREFIX_LENGTH) ||
           StartsWithNoCase(line, ENGLISH_PREFIX, ENGLISH_PREFIX_LENGTH);
}

static CString UnexpectedLineMessage(const char* expectedPrefix, const CString& line)
{
    CString message("Was expecting to find a line starting with \"");
    message += expectedPrefix;
    message += "\" but instead found \"";
    message += line;
    message += "\".  ";
    return message;
}

// The key under which a text with a translator's comment is stored: the same
// form its entry's English line has in the file.
static CString MakeKey(const CString& text, const char* comment)
{
    CString key(text);
    if (comment && comment[0])
    {
        key += END_MARK;
        key.AppendFormat(" (%s)", comment);
    }
    return key;
}

void CLocalizationTable::ReportError(const char* message, int32_t line, const CString& english, bool ofTheForm)
{
    m_Error = true;
    if (ofTheForm)
        m_Damaged = true;
    CString report;
    report.Format("Error in localization text at line %d.  %s", line, message);
    if (!english.IsEmpty())
    {
        report += "  The problem occured in the line with english text of \"";
        report += english;
        report += "\"";
    }
    // A damaged file has its faults on many lines: while it is read they
    // are gathered into the one report its end shows.
    if (m_Loading)
    {
        m_Reports.push_back(report.GetText());
        return;
    }
    ShowErrorReport(CString("Error in localization text"), report);
}

void CLocalizationTable::ShowGatheredReports()
{
    CString report;
    const uint32_t count = static_cast<uint32_t>(m_Reports.size());
    FormatNotice(report, {CFileNameView(m_FileName.GetText())}, "\"%s\" holds %u %s:", kFileNamePlace, count,
                 count == 1 ? "fault" : "faults");
    for (const std::string& line : m_Reports)
    {
        report += "\n";
        report += line.c_str();
    }
    report += "\nThese texts are shown in English.";
    m_Reports.clear();
    ShowErrorReport(CString("Error in localization text"), report);
}

namespace {

// The format tokens of a text, in order, each as written: what the
// formatter reads as a conversion (flags, width, precision, length and
// letter), and the bracketed name that may follow it ("%d[Quantity]").
// A "%" that starts no conversion ("100 %.", "%%") is text. The formatter
// reads a text's 8-bit form, so that is what is scanned: a 16-bit text
// (from a file in UTF-16) shows it its code units' bytes. The answer is
// false for a bracket that is never closed.
bool FindFormatTokens(const CString& text, std::vector<CString>* tokens)
{
    const std::string formatted = text.GetText();
    const char* const conversionLetters = "diouxXbBeEfFgGaAcspnmCS";
    size_t i = 0;
    while (i < formatted.size())
    {
        if (formatted[i] != '%')
        {
            i++;
            continue;
        }
        if (i + 1 < formatted.size() && formatted[i + 1] == '%')
        {
            i += 2;
            continue;
        }
        size_t end = formatted.find_first_not_of("0123456789$-+ #'I*", i + 1);
        if (end != std::string::npos && formatted[end] == '.')
            end = formatted.find_first_not_of("0123456789$*", end + 1);
        if (end != std::string::npos)
            end = formatted.find_first_not_of("hlLqjzZtw0123456789", end);
        if (end == std::string::npos || std::strchr(conversionLetters, formatted[end]) == nullptr)
        {
            i++;
            continue;
        }
        end++;
        if (end < formatted.size() && formatted[end] == '[')
        {
            const size_t close = formatted.find(']', end);
            if (close == std::string::npos)
                return false;
            end = close + 1;
        }
        tokens->push_back(CString(formatted.substr(i, end - i).c_str()));
        i = end;
    }
    return true;
}

// The first of the tokens that the other list lacks, or none.
const CString* FirstTokenNotIn(const std::vector<CString>& tokens, const std::vector<CString>& other)
{
    for (const CString& token : tokens)
    {
        const bool held = std::any_of(other.begin(), other.end(),
                                      [&](const CString& candidate) { return candidate.Compare(token) == 0; });
        if (!held)
            return &token;
    }
    return nullptr;
}

CString QuotingToken(const char* before, const CString& token, const char* after)
{
    CString message(before);
    message += token;
    message += after;
    return message;
}

// Why the translation's tokens are not the English text's, one by one and
// in order; empty when they are.
CString TokenMismatch(const std::vector<CString>& english, const std::vector<CString>& translation)
{
    if (const CString* missing = FirstTokenNotIn(english, translation))
        return QuotingToken("Bad Localization.  Localized version of the string is missing the \"", *missing,
                            "\" token");
    if (const CString* extra = FirstTokenNotIn(translation, english))
        return QuotingToken("Bad Localization.  Localized version of the string has the \"", *extra,
                            "\" token, which the english text does not have");
    bool sameOrder = english.size() == translation.size();
    for (size_t i = 0; sameOrder && i < english.size(); i++)
        sameOrder = english[i].Compare(translation[i]) == 0;
    if (sameOrder)
        return CString();
    return CString("Bad Localization.  Localized version of the string must have the tokens of the english text, "
                   "once each and in the same order");
}

} // namespace

// The program fills a translation as it would the English text, in the
// English order and with the English kinds of value: a translation that
// asks for anything else would read values that are not there.
bool CLocalizationTable::CheckTokens(int32_t line, const CString& english, const CString& translation)
{
    if (!s_TokenCheckEnabled)
        return true;
    std::vector<CString> englishTokens;
    if (!FindFormatTokens(english, &englishTokens))
    {
        ReportError("Bad string to be localized.  No closing ]", line, english, false);
        return false;
    }
    std::vector<CString> translationTokens;
    FindFormatTokens(translation, &translationTokens);
    const CString mismatch = TokenMismatch(englishTokens, translationTokens);
    if (mismatch.IsEmpty())
        return true;
    ReportError(mismatch.GetText(), line, english, false);
    return false;
}

void CLocalizationTable::AddPair(const CString& key, const CString& translation, bool sort)
{
    m_Pairs.Add(Pair{key, translation});
    if (sort)
        SortPairs();
}

void CLocalizationTable::SortPairs()
{
    std::sort(m_Pairs.begin(), m_Pairs.end(),
              [](const Pair& a, const Pair& b) { return a.key.Compare(b.key) < 0; });
}

void CLocalizationTable::AppendMissingText(const CString& text, const char* comment)
{
    const uint32_t flags = m_FromArchives ? OPEN_WRITE : (OPEN_WRITE | OPEN_NAME_UNCHANGED);
    CFile file;
    if (!file.Open(m_FileName.GetText(), flags))
        return;
    file.Seek(file.GetSize());
    CString english(ENGLISH_PREFIX);
    english += text;
    english += END_MARK;
    if (comment && comment[0])
        english.AppendFormat(" (%s)", comment);
    CString localized(LOCALIZED_PREFIX);
    localized += text;
    localized += END_MARK;
    file.WriteLine(english);
    file.WriteLine(localized);
    file.WriteLine("");
    file.Close();
}

void CLocalizationTable::Translate(CString& text, const char* comment, int32_t)
{
    if (text.IsEmpty() || !m_HasPairs)
        return;
    CString key = MakeKey(text, comment);
    const Pair* found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                         [](const Pair& pair, const CString& k) { return pair.key.Compare(k) < 0; });
    if (found != m_Pairs.end() && found->key.Compare(key) == 0)
    {
        text = found->translation;
        return;
    }
    AddPair(key, text, true);
    if (!m_Damaged)
        AppendMissingText(text, comment);
}

void CLocalizationTable::TranslateOne(CString& text, const char* comment, int32_t flag)
{
    CString english(text);
    Translate(text, comment, flag);
    if (!CheckTokens(-1, english, text))
        text = english;
}

// True when the bytes from start up to the stream's position, the line
// just read, hold more than its text and its line end: the text stopped at
// a NUL byte.
static bool LineHeldNulBytes(CFile& file, int32_t start, const CString& line)
{
    const int32_t end = file.Tell();
    if (file.IsUtf16() || start < 0 || end < start)
        return false;
    std::vector<char> rest(static_cast<size_t>(end - start) - std::min<size_t>(line.GetLength(), end - start));
    file.Seek(static_cast<uint32_t>(start) + line.GetLength());
    const bool read = file.Read(rest.data(), static_cast<uint32_t>(rest.size())) == rest.size();
    file.Seek(static_cast<uint32_t>(end));
    return read && std::any_of(rest.begin(), rest.end(), [](char c) { return c != '\r' && c != '\n'; });
}

bool CLocalizationTable::ReadFileLine(CFile& file, CString& line, int32_t& lineNumber)
{
    const int32_t start = file.Tell();
    if (!file.ReadLine(line))
        return false;
    lineNumber++;
    if (LineHeldNulBytes(file, start, line))
        ReportError("Found NUL bytes, which no text holds: the file is damaged here.", lineNumber, CString());
    return true;
}

// Extends a text over the following lines until one holds the end mark.
// A line that starts an entry ends the text unfinished and is read again as
// that entry: one lost end mark costs one entry, not the rest of the file.
void CLocalizationTable::ReadContinuation(CFile& file, CString& text, int32_t& lineNumber)
{
    CString line;
    while (text.Find(END_MARK) < 0)
    {
        const int32_t lineStart = file.Tell();
        if (!ReadFileLine(file, line, lineNumber))
            return;
        if (StartsAnEntryBlock(line))
        {
            ReportError("Found the begining of a new line before the previous line was properly terminated.  "
                        "The previous line is mising a proper \"[END]\".",
                        lineNumber, text);
            file.Seek(static_cast<uint32_t>(lineStart));
            lineNumber--;
            return;
        }
        text += "\n";
        text += line;
    }
}

// Reads the rest of the entry whose English line has just been read.
void CLocalizationTable::ReadEntry(CFile& file, const CString& englishLine, int32_t& lineNumber)
{
    const size_t faultsBefore = m_Reports.size();
    CString english;
    englishLine.Mid(english, ENGLISH_PREFIX_LENGTH);
    ReadContinuation(file, english, lineNumber);

    int32_t englishEnd = english.Find(END_MARK);
    if (englishEnd < 0)
        ReportError("Could not find the \"[END]\" in the english version of the string\"", lineNumber, english);
    else if (static_cast<uint32_t>(englishEnd) + END_MARK_LENGTH == english.GetLength())
        english.Delete(static_cast<uint32_t>(englishEnd), END_MARK_LENGTH);

    CString translationLine;
    if (!ReadFileLine(file, translationLine, lineNumber))
        translationLine.Empty();
    if (!StartsWithNoCase(translationLine, LOCALIZED_PREFIX, LOCALIZED_PREFIX_LENGTH))
    {
        ReportError(UnexpectedLineMessage(LOCALIZED_PREFIX, translationLine).GetText(), lineNumber, english);
    }
    CString translation;
    translationLine.Mid(translation, LOCALIZED_PREFIX_LENGTH);
    ReadContinuation(file, translation, lineNumber);

    int32_t translationEnd = translation.Find(END_MARK);
    if (translationEnd < 0)
        ReportError("Could not find the \"[END]\" in the localized version of the string\"", lineNumber, english);
    else
    {
        CString cut;
        translation = translation.Left(cut, static_cast<uint32_t>(translationEnd));
    }

    CString englishText;
    int32_t textEnd = english.Find(END_MARK);
    if (textEnd < 0)
        englishText = english;
    else
        english.Left(englishText, static_cast<uint32_t>(textEnd));
    // An entry the file does not hold whole, or a translation the program
    // could not fill safely, is not taken: the English text stands in for
    // it and the report lists it.
    if (m_Reports.size() != faultsBefore || !CheckTokens(lineNumber, englishText, translation))
        translation = englishText;
    AddPair(english, translation, false);
}

void CLocalizationTable::TranslateRegisteredTexts()
{
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (CLocalizedStringEntry& entry : registry)
        TranslateOne(*entry.pText, entry.pComment, entry.flag);
}

// No translation nears this; reading a bigger file line by line would hold
// up the start for minutes.
static const uint32_t kLargestFileSize = 16 * 1024 * 1024;

// Opens the file whole, as a loose file or else through the archives;
// false when there is none or it is too large to be a translation.
bool CLocalizationTable::OpenFile(CFile& file, const char* fileName)
{
    for (const uint32_t where : {OPEN_NAME_UNCHANGED, 0u})
    {
        CFile probe;
        if (!probe.Open(fileName, OPEN_READ | where))
            continue;
        m_FromArchives = where == 0;
        if (probe.GetSize() > kLargestFileSize)
        {
            CString report;
            FormatNotice(report, {CFileNameView(fileName)},
                         "\"%s\" is larger than 16 MiB, more than any translation takes; the texts are shown in "
                         "English.",
                         kFileNamePlace);
            ShowErrorReport(CString("Error in localization text"), report);
            m_Error = true;
            return false;
        }
        probe.Close();
        return file.Open(fileName, OPEN_READ | OPEN_WHOLE_FILE | where);
    }
    return false;
}

bool CLocalizationTable::Load(const char* fileName, int32_t)
{
    m_Error = false;
    m_Damaged = false;
    m_FileName = fileName;

    CFile file;
    if (!OpenFile(file, fileName))
    {
        TranslateRegisteredTexts();
        return false;
    }
    m_Pairs.Clear();
    m_Pairs.ReserveExact(10);
    m_HasPairs = true;

    CString line;
    int32_t lineNumber = 0;
    m_Loading = true;
    while (ReadFileLine(file, line, lineNumber))
    {
        if (!StartsWithNoCase(line, ENGLISH_PREFIX, ENGLISH_PREFIX_LENGTH))
        {
            if (line.IsBlank())
                continue;
            ReportError(UnexpectedLineMessage(ENGLISH_PREFIX, line).GetText(), lineNumber, CString());
            continue;
        }
        ReadEntry(file, line, lineNumber);
    }
    m_Loading = false;
    // A person's translation never stops the game: its faults are listed
    // and the texts it could not give are shown in English.
    if (!m_Reports.empty())
        ShowGatheredReports();

    SortPairs();
    file.Close();
    TranslateRegisteredTexts();
    return !m_Error;
}
