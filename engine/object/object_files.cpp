#include "engine/object/object_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/core/files/compressed_block.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/memory_file_name.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/settings/paths.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/current_file_scope.h"
#include "engine/object/object.h"
#include "engine/object/object_stream.h"
#include "engine/object/text_lines.h"
#include "engine/object/typed_object_receiver.h"
#include "engine/platform/files/durable_save.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace
{
// The loading order of every loader: BeforeLoad, defaults, the text, and
// AfterLoad only after a successful read.
bool LoadObjectText(CObject* object, CObjectStream& stream)
{
    object->BeforeLoad();
    object->SetDefaults();
    if (!object->ReadText(stream, false) || stream.IsTextCutShort())
        return false;
    CTypedObjectReceiver discard;
    object->AfterLoad(&discard);
    return true;
}

void WriteObjectText(CObject* object, CObjectStream& stream)
{
    if (!object->WantsIndentation())
        stream.SetIndentation(false);
    object->WriteText(stream, true);
}

// A compressed file is one compressed block of the text.
bool CompressText(const uint8_t* text, uint32_t size, CFile& packed)
{
    packed.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    return WriteCompressedBlock(packed, text, size, COMPRESSED_FILE_LEVEL);
}

// The whole contents of a memory file, from its start.
const uint8_t* ContentsOf(CFile& memory, uint32_t& size)
{
    size = memory.GetSize();
    memory.Seek(0);
    return memory.Map(size);
}

// Names the file and its last line: the person who cut it (or whose copy
// broke off) knows then which file to restore, and the program goes on
// without its object.
void ReportTextCutShort(const char* fileName, CObjectStream& stream)
{
    CString text;
    FormatNotice(text, {CFileNameView(fileName)},
                 "\"%s\" ends at line %u before its last object is closed: the file was cut short and cannot be "
                 "read.",
                 kFileNamePlace, stream.CountTextLines());
    ShowDataNotice(text, NoticeForFileBeingRead());
}

// Stores the object's text under the file name, compressed when the
// flags ask for it.
SaveResult StoreObjectText(const char* fileName, uint32_t flags, CObjectStream& text)
{
    uint32_t size = 0;
    const uint8_t* bytes = ContentsOf(text, size);
    CFile packed;
    if ((flags & OPEN_COMPRESSED) != 0)
    {
        if (!CompressText(bytes, size, packed))
            return SaveResult::Failed(ENOMEM);
        bytes = ContentsOf(packed, size);
    }
    return StoreDataFile(fileName, flags, bytes, size);
}
}

// The text's lines, each without its surrounding blanks and line end;
// blank lines left out.
static std::set<std::string> TrimmedLines(const std::string& text)
{
    std::set<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t first = start;
        size_t last = end;
        while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
            first++;
        while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
            last--;
        if (last > first)
            lines.emplace(text, first, last - first);
        start = end + 1;
    }
    return lines;
}

// Every byte of an open file from its start: a compressed open reads a
// plainly written file as a stream on disk, which cannot be mapped.
static std::string ReadWholeText(CFile& file)
{
    std::string text(file.GetSize(), '\0');
    file.Seek(0);
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

namespace {

DroppedLineObserver s_DroppedLineObserver = nullptr;

} // namespace

DroppedLineObserver SetDroppedLineObserver(DroppedLineObserver observer)
{
    const DroppedLineObserver previous = s_DroppedLineObserver;
    s_DroppedLineObserver = observer;
    return previous;
}

// Bringing a file up to date may drop what the program does not keep (keys
// it does not know, notes, values it could not read). When a line the file
// holds would not be written again, the bytes a person wrote are kept first,
// beside the file, as "<file>.before-update-N"; a file that only gains keys
// loses nothing and gets no copy. A compressed file (a player's round set)
// is compared by its text and kept as its bytes. The observer, when one is
// set, hears of each such line whether or not the file is rewritten.
// False when the bytes would be lost but could not be kept: the file is
// then not brought up to date.
static bool KeepBytesBeforeUpdate(CObject* object, const char* fileName, bool rewriting)
{
    CObjectStream text;
    text.OpenOnMemory(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    WriteObjectText(object, text);
    CObjectStream original;
    const uint32_t compressed = object->GetSaveFlags() & OPEN_COMPRESSED;
    if (!original.Open(fileName, OPEN_READ | OPEN_WHOLE_FILE | compressed) || text.SameContents(original))
        return true;
    const std::set<std::string> kept = TrimmedLines(ReadWholeText(text));
    const std::set<std::string> written = TrimmedLines(ReadWholeText(original));
    if (std::includes(kept.begin(), kept.end(), written.begin(), written.end()))
        return true;
    if (s_DroppedLineObserver != nullptr)
    {
        for (const std::string& line : written)
        {
            if (kept.count(line) == 0)
                s_DroppedLineObserver(fileName, line.c_str());
        }
    }
    return !rewriting || static_cast<bool>(KeepFileCopy(fileName));
}

CObject* LoadObjectFromFile(const char* fileName, uint32_t flags, bool resave, CObject** out)
{
    CObjectStream stream;
    if (!stream.Open(fileName, flags | OPEN_WHOLE_FILE | OPEN_READ, kObjectFileBound))
        return nullptr;
    CCurrentFileScope currentFile(fileName);
    const CStandInValueWatch standIns;

    CString classLine;
    if (!stream.ReadNonBlankLine(classLine))
        return nullptr;
    CObject* object = GetClassRegistry().CreateByName(SkipLineIndent(classLine.GetText()));
    if (out != nullptr)
        *out = object;

    const bool read = LoadObjectText(object, stream);
    if (stream.IsTextCutShort())
        ReportTextCutShort(fileName, stream);
    stream.Close();
    if (!read)
    {
        delete object;
        if (out != nullptr)
            *out = nullptr;
        return nullptr;
    }
    bool rewriting = resave && !standIns.AnyTaken() && CanWriteDataFile(fileName, object->GetSaveFlags());
    if (rewriting || s_DroppedLineObserver != nullptr)
        rewriting = KeepBytesBeforeUpdate(object, fileName, rewriting) && rewriting;
    // Bringing the file up to date is the program's own care, not a
    // person's work: a file that cannot take it is read as it stands next
    // time, whole.
    if (rewriting)
        static_cast<void>(SaveObjectToFile(object, fileName, 0));
    return object;
}

bool ReadObjectFromFile(CObject* object, const char* fileName, uint32_t flags)
{
    CObjectStream stream;
    if (!stream.Open(fileName, flags | OPEN_READ, kObjectFileBound))
    {
        object->SetDefaults();
        return false;
    }
    CCurrentFileScope currentFile(fileName);
    return LoadObjectText(object, stream);
}

bool ReadObjectFromStream(CObject* object, CObjectStream& stream)
{
    return LoadObjectText(object, stream);
}

// The records tell of a file of theirs that does not read in their own
// box.
bool ReadObjectFromFileRefusing(CObject* object, CSystemBytes systemFileName, uint32_t flags)
{
    const char* fileName = CSystemCallBytes::Of(systemFileName);
    return RunRefusingReports(
        NoticeFor::Stderr, [&] {
            // The compressed open reads the whole file, and reads a plainly
            // written one as it stands.
            CObjectStream stream;
            if (!stream.Open(fileName, flags | OPEN_READ | OPEN_COMPRESSED | OPEN_NO_REPORT, kObjectFileBound))
                return false;
            CCurrentFileScope currentFile(fileName);
            return LoadObjectText(object, stream);
        });
}

SaveResult SaveObjectToFile(CObject* object, CSystemBytes systemFileName, uint32_t flags)
{
    const char* fileName = CSystemCallBytes::Of(systemFileName);
    flags |= object->GetSaveFlags();
    CObjectStream text;
    text.OpenOnMemory(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    WriteObjectText(object, text);
    // Every load saves again, so an unchanged object must cost a read, not a
    // write: the new text is compared with the file's text first (a
    // compressed file's once inflated). A file that already holds it is
    // saved, whoever may write it: an unchanged round of an installed game
    // is no failed save.
    CObjectStream existing;
    if (existing.Open(fileName, flags | OPEN_READ) && text.SameContents(existing))
        return SaveResult::Saved();
    // An archive rewrites a member only while none of its members is open.
    existing.Close();
    // A save that may replace a read-only file (OPEN_CLEAR_READ_ONLY) asks
    // the store, which refuses what it may not write with its reason and
    // never changes the old file.
    if ((flags & (OPEN_CREATE_FOLDERS | OPEN_CLEAR_READ_ONLY)) == 0 && !CanWriteDataFile(fileName, flags))
        return SaveResult::Failed(EACCES);
    return StoreObjectText(fileName, flags, text);
}

uint8_t* WriteObjectToMemory(CObject* object, uint32_t& size)
{
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(), OPEN_WRITE | OPEN_CREATE);
    object->WriteText(stream, true);
    size = static_cast<uint32_t>(stream.Tell());
    return stream.GetBuffer();
}

namespace
{
// The class named on the first line of object text, when it can be made.
const CClassInfo* FindCreatableClass(CObjectStream& stream)
{
    CString classLine;
    if (!stream.ReadNonBlankLine(classLine))
        return nullptr;
    const CClassInfo* classInfo = GetClassRegistry().Find(SkipLineIndent(classLine.GetText()));
    return classInfo != nullptr && !classInfo->IsAbstract() ? classInfo : nullptr;
}

// Reads the caller's bytes in place; nothing writes to the stream.
void OpenOnBytes(CObjectStream& stream, const uint8_t* bytes, uint32_t size)
{
    stream.OpenOnMemory(new CMemoryStream(const_cast<uint8_t*>(bytes), size, false), OPEN_READ);
}
}

CObject* CreateObjectFromText(const uint8_t* bytes, uint32_t size)
{
    CObjectStream stream;
    OpenOnBytes(stream, bytes, size);
    const CClassInfo* classInfo = FindCreatableClass(stream);
    if (classInfo == nullptr)
        return nullptr;
    CObject* object = classInfo->CreateObject();
    if (LoadObjectText(object, stream))
        return object;
    delete object;
    return nullptr;
}

const CClassInfo* GetClassOfText(const uint8_t* bytes, uint32_t size)
{
    CObjectStream stream;
    OpenOnBytes(stream, bytes, size);
    return FindCreatableClass(stream);
}

// Text from the clipboard is read each time the menus ask whether it
// pastes, not only when the person pastes it: what it lacks is no file of
// theirs to tell of.
CObject* CreateObjectFromTextRefusing(const uint8_t* bytes, uint32_t size)
{
    std::unique_ptr<CObject> object;
    const bool read = RunRefusingReports(NoticeFor::Stderr, [&] {
        CObjectStream stream;
        OpenOnBytes(stream, bytes, size);
        const CClassInfo* classInfo = FindCreatableClass(stream);
        if (classInfo == nullptr)
            return false;
        object.reset(classInfo->CreateObject());
        return LoadObjectText(object.get(), stream);
    });
    return read ? object.release() : nullptr;
}

SaveResult SaveObject(CObject* object)
{
    CFileName path;
    if (!GetObjectFileName(object, path))
        return SaveResult::Failed(0);
    return SaveObjectToFile(object, path.SystemBytes(), 0);
}

bool CanSaveObject(CObject* object)
{
    CFileName path;
    if (!GetObjectFileName(object, path))
        return true;
    return CanWriteDataFile(path.SystemBytes(), 0);
}
