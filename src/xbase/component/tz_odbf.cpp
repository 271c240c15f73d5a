/*
 * Ties a component to one engine work area. The record, field and index methods call SelectOwnArea
 * before delegating to the engine, so the current area and the hide-deleted switch match this
 * component at each call. OpenTable claims a free area and records it in area_, and CloseTable
 * gives it up. Field access by name resolves names through a small cache, checks the field kind
 * and throws EVudivError with a message on failure. Navigation reports through DataChanged and
 * field writes through FieldChanged, while the data-source overrides wrap insert, post, delete and
 * restore in a lock that event handlers may retry.
 */
#include "xbase/component/tz_odbf.h"

#include <algorithm>
#include <memory>
#include <new>

#include "xbase/base/codepage.h"
#include "xbase/base/text.h"
#include "xbase/expr/expr.h"
#include "xbase/table/table.h"
#include "xbase/component/vudiv_error.h"

namespace xbase {

namespace {

std::string ActualKind(char type, int length, int decimals)
{
    // Names the field's actual type for the kind-mismatch message; any type other than C, D, L and
    // M is described as numeric with its width and decimals.
    switch (type) {
    case 'C': return "Character";
    case 'D': return "Date";
    case 'L': return "Logical";
    case 'M': return "Memo";
    default:
        return "Numeric, width: " + std::to_string(length) + " decimals: " + std::to_string(decimals);
    }
}

} // namespace

TTzODbf::TTzODbf(std::string name) : name_(std::move(name)) {}

TTzODbf::~TTzODbf()
{
    // Closing on destruction gives the work area back to the engine.
    CloseTable();
}

bool TTzODbf::IsOpen() const
{
    // area_ is 0 while no table is held; the engine's own open flag for the area is checked as
    // well.
    return area_ != 0 && Area(area_).isOpen();
}

void TTzODbf::SelectOwnArea(const char* method)
{
    if (!IsOpen())
        throw EVudivError(errc::kInvalidOperation, std::string("Datenbank ist nicht offen [") + method + "]");
    if (CurrentAreaNumber() != area_)
        Select(area_);
    // The switch is set from this component on every call, because another component may have set
    // it for its own area.
    tableSettings().hideDeleted = hideDeleted_;
}

// Opening and closing ------------------------------------------------------------------

bool TTzODbf::OpenTable(const std::string& fileName)
{
    CloseTable();
    // Select(0) picks a free work area. Its number is taken before USE so it can be kept once the
    // open succeeds.
    if (!Select(0))
        return false;
    std::string command = fileName;
    if (exclusive_)
        command += " EXCLUSIVE";
    if (!name_.empty())
        command += " ALIAS " + name_.substr(0, 10);
    tableSettings().hideDeleted = hideDeleted_;
    const int area = CurrentAreaNumber();
    // area_ and openFileName_ are set only when USE succeeded and the area really is open;
    // otherwise the component stays closed after the CloseTable above.
    if (!USE(command) || !Area(area).isOpen())
        return false;
    area_ = area;
    openFileName_ = fileName;
    return true;
}

void TTzODbf::CloseTable()
{
    // The data set is closed and the pushed buffers are dropped even when no table is open, so the
    // call also serves as a reset.
    DataSet().Close();
    recordStack_.clear();
    if (IsOpen()) {
        const int previous = CurrentAreaNumber();
        Select(area_);
        CloseArea();
        // The area that was current before is selected again, unless it was this one or none (a
        // number below 1).
        if (previous != area_ && previous >= 1)
            Select(previous);
    }
    area_ = 0;
    openFileName_.clear();
}

// Navigation and record changes ----------------------------------------------------------

bool TTzODbf::Moved(bool result)
{
    // Moving methods notify the data set whether or not the engine call succeeded.
    DataChanged();
    return result;
}

bool TTzODbf::Append()
{
    SelectOwnArea("Append");
    return Moved(xbase::Append());
}

void TTzODbf::ClearRecord()
{
    SelectOwnArea("ClearRecord");
    xbase::ClearRecord();
    // nullptr names no single field, since the whole buffer was cleared.
    FieldChanged(nullptr);
}

bool TTzODbf::Go(std::int32_t n)
{
    SelectOwnArea("Go");
    return Moved(GO(n));
}

bool TTzODbf::GoTop()
{
    SelectOwnArea("GoTop");
    return Moved(xbase::GoTop());
}

bool TTzODbf::GoBottom()
{
    SelectOwnArea("GoBottom");
    return Moved(xbase::GoBottom());
}

bool TTzODbf::Skip(std::int32_t n)
{
    SelectOwnArea("Skip");
    return Moved(SKIP(n));
}

bool TTzODbf::Replace()
{
    SelectOwnArea("Replace");
    return Moved(xbase::Replace());
}

bool TTzODbf::Pack()
{
    SelectOwnArea("Pack");
    return Moved(xbase::Pack());
}

bool TTzODbf::Commit()
{
    SelectOwnArea("Commit");
    // Commit, DeleteRec, RecallRec and the lock methods do not go through Moved, so no DataChanged
    // follows them.
    return xbase::Commit();
}

bool TTzODbf::DeleteRec()
{
    SelectOwnArea("DeleteRec");
    return xbase::DeleteRec();
}

bool TTzODbf::RecallRec()
{
    SelectOwnArea("RecallRec");
    return xbase::RecallRec();
}

bool TTzODbf::dBOF()
{
    SelectOwnArea("dBOF");
    return xbase::dBOF();
}

bool TTzODbf::dEOF()
{
    SelectOwnArea("dEOF");
    return xbase::dEOF();
}

std::int32_t TTzODbf::RecCount()
{
    SelectOwnArea("RecCount");
    return xbase::RecCount();
}

std::int32_t TTzODbf::RecNo()
{
    SelectOwnArea("RecNo");
    return xbase::RecNo();
}

bool TTzODbf::IsFilterOn()
{
    SelectOwnArea("IsFilterOn");
    return xbase::IsFilterOn();
}

bool TTzODbf::SetFilterTo(std::string_view expression)
{
    SelectOwnArea("SetFilterTo");
    return Set_Filter_To(expression);
}

TTzODbf::LiftedFilter TTzODbf::LiftFilter()
{
    SelectOwnArea("LiftFilter");
    WorkArea& area = CurrentArea();
    // The expression pointer and the callback leave the area, which is then unfiltered; until
    // PutBackFilter the caller holds them.
    LiftedFilter lifted{area.filterExpr, std::move(area.filterCallback)};
    area.filterExpr = nullptr;
    area.filterCallback = nullptr;
    return lifted;
}

void TTzODbf::PutBackFilter(LiftedFilter filter)
{
    SelectOwnArea("PutBackFilter");
    WorkArea& area = CurrentArea();
    // A filter set since LiftFilter is disposed before it is replaced. The lifted pointer itself
    // is never disposed here, because it goes back into the area.
    if (area.filterExpr != nullptr && area.filterExpr != filter.expression)
        DisposeExpr(area.filterExpr);
    area.filterExpr = filter.expression;
    area.filterCallback = std::move(filter.callback);
}

bool TTzODbf::ALock()
{
    SelectOwnArea("ALock");
    return xbase::ALock();
}

bool TTzODbf::RLock()
{
    SelectOwnArea("RLock");
    return xbase::RLock();
}

bool TTzODbf::UnLock()
{
    SelectOwnArea("UnLock");
    return xbase::Unlock();
}

// Field metadata -------------------------------------------------------------------------

std::string TTzODbf::Field(int n)
{
    SelectOwnArea("Field");
    return xbase::Field(n);
}

std::uint8_t* TTzODbf::FieldAddress(int n)
{
    SelectOwnArea("FieldAddress");
    return xbase::FieldAddress(n);
}

int TTzODbf::FieldCount()
{
    SelectOwnArea("FieldCount");
    return xbase::FieldCount();
}

int TTzODbf::FieldDec(int n)
{
    SelectOwnArea("FieldDec");
    return xbase::FieldDec(n);
}

int TTzODbf::FieldLen(int n)
{
    SelectOwnArea("FieldLen");
    return xbase::FieldLen(n);
}

char TTzODbf::FieldType(int n)
{
    SelectOwnArea("FieldType");
    return xbase::FieldType(n);
}

std::string TTzODbf::SField(int n)
{
    SelectOwnArea("SField");
    return xbase::SField(n);
}

int TTzODbf::FieldNumber(std::string_view name)
{
    SelectOwnArea("FieldNumber");
    // dBASE field names have at most 10 characters, so longer names are cut before the lookup.
    return FieldNo(name.substr(0, 10));
}

// Field access by name -------------------------------------------------------------------

// The number FieldNo gives for the name, from the names asked for before when the field
// of that number still carries the name (another table may have been opened since).
int TTzODbf::RememberedFieldNo(std::string_view name)
{
    // Once 64 names are remembered, new names are looked up each time without being stored.
    constexpr std::size_t kMaxRemembered = 64;
    const std::vector<FieldInfo>& fields = CurrentArea().table.fields;
    const auto found = std::find_if(fieldLookups_.begin(), fieldLookups_.end(),
                                    [name](const FieldLookup& lookup) { return lookup.name == name; });
    // A remembered number is used only if it lies within the current field count and that field
    // still has the stored name. Only numbers of 1 or more are ever stored.
    if (found != fieldLookups_.end() && found->number <= static_cast<int>(fields.size()) &&
        fields[static_cast<std::size_t>(found->number - 1)].name == found->fieldName)
        return found->number;
    const int n = FieldNo(name.substr(0, 10));
    // A missing field's result is returned as it is and not remembered.
    if (n <= 0)
        return n;
    const std::string& fieldName = fields[static_cast<std::size_t>(n - 1)].name;
    // A stale entry for the name is overwritten in place rather than added again.
    if (found != fieldLookups_.end())
        *found = {std::string(name), n, fieldName};
    else if (fieldLookups_.size() < kMaxRemembered)
        fieldLookups_.push_back({std::string(name), n, fieldName});
    return n;
}

int TTzODbf::FieldFor(std::string_view name, FieldKind kind, const char* method)
{
    SelectOwnArea(method);
    const int n = RememberedFieldNo(name);
    if (n <= 0)
        throw EVudivError(errc::kInvalidParameter, "Feld '" + std::string(name) + "' existiert nicht in '" +
                                           openFileName_ + "' [" + method + "]");
    const FieldInfo& field = CurrentArea().table.fields[static_cast<std::size_t>(n - 1)];
    const char type = field.type;
    const int decimals = field.decimals;
    const bool numeric = type == 'N' || type == 'F';
    const char* expected = nullptr;
    switch (kind) {
    case FieldKind::Character: expected = type == 'C' ? nullptr : "character"; break;
    case FieldKind::Date: expected = type == 'D' ? nullptr : "date"; break;
    case FieldKind::Logical: expected = type == 'L' ? nullptr : "logical"; break;
    case FieldKind::Memo: expected = type == 'M' ? nullptr : "memo"; break;
    // Long wants N or F with no decimals, and Real wants at least one decimal. For example, an N
    // field of width 10 with 2 decimals asked for as Long is reported as "Numeric, width: 10
    // decimals: 2".
    case FieldKind::Long:
        expected = numeric && decimals == 0 ? nullptr : "numeric, without decimals";
        break;
    case FieldKind::Real:
        expected = numeric && decimals > 0 ? nullptr : "numeric, with decimals";
        break;
    }
    if (expected) {
        const std::string fieldName(name);
        throw EVudivError(errc::kInvalidParameter, "'" + std::string(method) + "()' erwartet Feld '" + fieldName +
                                           "' vom Typ:\r\n'" + expected + "'.'" + fieldName +
                                           "' hat aktuell den Typ: '" +
                                           ActualKind(type, xbase::FieldLen(n), decimals) + "'");
    }
    return n;
}

void TTzODbf::ChangedField(int n)
{
    // With the controls disabled nobody is told which field it was.
    FieldChanged(ControlsDisabled() ? nullptr : DataSet().FieldByName(xbase::Field(n)));
}

std::string TTzODbf::GetField(std::string_view name)
{
    SelectOwnArea("GetField");
    // GetField checks that the field exists but not its kind, and returns its text as SField gives
    // it.
    const int n = FieldNo(name.substr(0, 10));
    if (n <= 0)
        throw EVudivError(errc::kInvalidParameter, "Feld '" + std::string(name) + "' existiert nicht in '" +
                                           openFileName_ + "' [GetField]");
    return xbase::SField(n);
}

std::string TTzODbf::GetCField(std::string_view name)
{
    return GetFieldText(FieldFor(name, FieldKind::Character, "GetCField"));
}

void TTzODbf::SetCField(std::string_view name, std::string_view text)
{
    PutCField(FieldFor(name, FieldKind::Character, "SetCField"), text);
}

std::string TTzODbf::GetCFieldUtf8(std::string_view name)
{
    // Error messages name GetCField, as the code-page version does.
    const int n = FieldFor(name, FieldKind::Character, "GetCField");
    return std::string(TrimRightBlanks(ToUtf8(GetFieldText(n), TableCodePage())));
}

void TTzODbf::SetCFieldUtf8(std::string_view name, std::string_view text)
{
    // The text is converted to the table's code page first; SetCField then checks the name and
    // kind and cuts the text to the field length.
    SelectOwnArea("SetCField");
    SetCField(name, FromUtf8(text, TableCodePage()));
}

std::string TTzODbf::GetDField(std::string_view name)
{
    return GetFieldText(FieldFor(name, FieldKind::Date, "GetDField"));
}

void TTzODbf::SetDField(std::string_view name, std::string_view text)
{
    const int n = FieldFor(name, FieldKind::Date, "SetDField");
    // The date text is cut to 10 characters but not validated here, unlike the text entry of
    // TTzField.
    SetFieldText(n, text.substr(0, 10));
    ChangedField(n);
}

std::int32_t TTzODbf::GetLongField(std::string_view name)
{
    // The stored number becomes an int32 by a plain cast.
    return static_cast<std::int32_t>(GetFieldNumber(FieldFor(name, FieldKind::Long, "GetLongField")));
}

void TTzODbf::SetLongField(std::string_view name, std::int32_t value)
{
    PutNumber(FieldFor(name, FieldKind::Long, "SetLongField"), value);
}

double TTzODbf::GetRealField(std::string_view name)
{
    return GetFieldNumber(FieldFor(name, FieldKind::Real, "GetRealField"));
}

void TTzODbf::SetRealField(std::string_view name, double value)
{
    PutNumber(FieldFor(name, FieldKind::Real, "SetRealField"), value);
}

bool TTzODbf::GetLField(std::string_view name)
{
    return GetFieldLogical(FieldFor(name, FieldKind::Logical, "GetLField"));
}

void TTzODbf::SetLField(std::string_view name, bool value)
{
    const int n = FieldFor(name, FieldKind::Logical, "SetLField");
    SetFieldLogical(n, value);
    ChangedField(n);
}

void TTzODbf::PutCField(int n, std::string_view text)
{
    // Text longer than the field is cut: "ABCDEFG" written into a field of length 5 stores
    // "ABCDE".
    SetFieldText(n, text.substr(0, static_cast<std::size_t>(xbase::FieldLen(n))));
    ChangedField(n);
}

void TTzODbf::PutNumber(int n, double value)
{
    SetFieldNumber(n, value);
    ChangedField(n);
}

// Resolved fields ------------------------------------------------------------------------

std::string TTzODbf::GetCField(CharacterField field)
{
    // The resolved-field methods skip the lookup and the kind check. The number must come from
    // Resolve on the file that is open now.
    SelectOwnArea("GetCField");
    return GetFieldText(field.number);
}

void TTzODbf::SetCField(CharacterField field, std::string_view text)
{
    SelectOwnArea("SetCField");
    PutCField(field.number, text);
}

std::string TTzODbf::GetDField(DateField field)
{
    SelectOwnArea("GetDField");
    return GetFieldText(field.number);
}

std::int32_t TTzODbf::GetLongField(LongField field)
{
    SelectOwnArea("GetLongField");
    return static_cast<std::int32_t>(GetFieldNumber(field.number));
}

void TTzODbf::SetLongField(LongField field, std::int32_t value)
{
    SelectOwnArea("SetLongField");
    PutNumber(field.number, value);
}

double TTzODbf::GetRealField(RealField field)
{
    SelectOwnArea("GetRealField");
    return GetFieldNumber(field.number);
}

void TTzODbf::SetRealField(RealField field, double value)
{
    SelectOwnArea("SetRealField");
    PutNumber(field.number, value);
}

// Indexes --------------------------------------------------------------------------------

bool TTzODbf::FindExact(std::string_view key)
{
    SelectOwnArea("FindExact");
    return Moved(xbase::FindExact(key));
}

bool TTzODbf::IndexOn(std::string_view expressionAndOptions, const std::string& fileName)
{
    SelectOwnArea("IndexOn");
    return Index_On(expressionAndOptions, fileName);
}

bool TTzODbf::IndexOnCB(KeyMaker keyMaker, const std::string& fileName, unsigned options,
                        int keyLength)
{
    SelectOwnArea("IndexOnCB");
    return xbase::IndexOnCB(std::move(keyMaker), fileName, options, keyLength);
}

bool TTzODbf::MakeIndex(const std::string& fileName, std::string_view expression)
{
    SelectOwnArea("MakeIndex");
    return xbase::MakeIndex(fileName, expression);
}

bool TTzODbf::SetIndexTo(std::string_view fileAndOptions, int order)
{
    SelectOwnArea("SetIndexTo");
    return xbase::SetIndexTo(fileAndOptions, order);
}

bool TTzODbf::SetIndexToCB(std::string_view fileAndOptions, KeyMaker keyMaker, int order)
{
    SelectOwnArea("SetIndexToCB");
    return xbase::SetIndexToCB(fileAndOptions, std::move(keyMaker), order);
}

bool TTzODbf::SetIndexToLFN(std::string_view fileAndOptions, int order)
{
    // Long file names need no mapping here: one path per file is used as it is.
    SelectOwnArea("SetIndexToLFN");
    return xbase::SetIndexTo(fileAndOptions, order);
}

bool TTzODbf::SetOrderTo(int order)
{
    SelectOwnArea("SetOrderTo");
    return Set_Order_To(order);
}

bool TTzODbf::Reindex()
{
    SelectOwnArea("Reindex");
    return xbase::Reindex();
}

// Record stack ---------------------------------------------------------------------------

void TTzODbf::PushRecord()
{
    SelectOwnArea("PushRecord");
    // An allocation failure while saving becomes an EVudivError of kind kOutOfMemory naming the
    // open file.
    try {
        DecodeWholeRecord(CurrentArea());
        recordStack_.push_back(CurrentArea().fieldBuffer);
    } catch (const std::bad_alloc&) {
        throw EVudivError(errc::kOutOfMemory, "Zu wenig Speicher, um Datensatz zu stapeln [PushRecord]\r\n" +
                                            openFileName_);
    }
}

void TTzODbf::PopRecord()
{
    SelectOwnArea("PopRecord");
    // Popping an empty stack throws instead of leaving the buffer as it is.
    if (recordStack_.empty())
        throw EVudivError(errc::kInvalidOperation, "Push/Pop-Stapel ist leer [PopRecord]\r\n" + openFileName_);
    std::vector<std::uint8_t>& buffer = CurrentArea().fieldBuffer;
    // A saved buffer always has the size of the area's buffer; guard all the same.
    if (recordStack_.back().size() == buffer.size()) {
        buffer = std::move(recordStack_.back());
        MarkFieldBufferAssigned(CurrentArea());
    }
    // The top entry is removed even when its size did not match, and the controls are told of a
    // change either way.
    recordStack_.pop_back();
    FieldChanged(nullptr);
}

// Record operations of the data source ---------------------------------------------------

bool TTzODbf::Locked(bool (*lock)(), const LockFailedEvent& onFailed)
{
    for (;;) {
        // Each failed lock calls the handler. The lock is tried again as long as the handler sets
        // resolved; leaving it false, or having no handler, gives up with false.
        if (lock())
            return true;
        bool resolved = false;
        if (onFailed)
            onFailed(*this, resolved);
        if (!resolved)
            return false;
    }
}

bool TTzODbf::UnderLock(bool (*lock)(), const LockFailedEvent& onFailed, bool (*operation)())
{
    if (!Locked(lock, onFailed))
        return false;
    const bool done = operation();
    // The lock is released whether or not the operation succeeded.
    xbase::Unlock();
    return done;
}

std::string TTzODbf::GetMField(const std::string& name)
{
    // FieldFor still throws for a missing field or a field that is not a memo.
    FieldFor(name, FieldKind::Memo, "GetMField");
    return {};   // memo files are not used by this program
}

bool TTzODbf::SetToBookmark(std::int32_t bookmark)
{
    SelectOwnArea("SetToBookmark");
    // Unlike Go, this is not followed by DataChanged.
    return GO(bookmark);
}

void TTzODbf::ClearFields()
{
    ClearRecord();
}

std::int32_t TTzODbf::GetBookmark()
{
    SelectOwnArea("GetBookmark");
    // At the end of the file, or at its start in an empty table, there is no record to mark, so 0
    // is returned.
    if (xbase::dEOF() || (xbase::dBOF() && xbase::RecCount() == 0))
        return 0;
    return xbase::RecNo();
}

std::string TTzODbf::GetMemo(const std::string& name)
{
    return GetMField(name);
}

std::int32_t TTzODbf::GetRecordCount()
{
    SelectOwnArea("GetRecordCount");
    return xbase::RecCount();
}

bool TTzODbf::Deleted()
{
    SelectOwnArea("Deleted");
    return xbase::Deleted();
}

bool TTzODbf::_Delete()
{
    SelectOwnArea("_Delete");
    // Deleting, posting and restoring take a record lock, and inserting takes a file lock, each
    // with its own lock-failed event.
    return UnderLock(xbase::RLock, OnRLockFailedOnDelete, xbase::DeleteRec);
}

bool TTzODbf::_First()
{
    SelectOwnArea("_First");
    // The underscore methods move without calling Moved, so no DataChanged is sent from here.
    return xbase::GoTop();
}

bool TTzODbf::_Insert()
{
    SelectOwnArea("_Insert");
    return UnderLock(xbase::ALock, OnALockFailedOnInsert, xbase::Append);
}

bool TTzODbf::_Last()
{
    SelectOwnArea("_Last");
    return xbase::GoBottom();
}

bool TTzODbf::_MoveBy(std::int32_t n)
{
    SelectOwnArea("_MoveBy");
    return SKIP(n);
}

bool TTzODbf::_Next()
{
    SelectOwnArea("_Next");
    // At the end of the file no skip is tried and false is returned; _Prior does the same at the
    // start.
    return xbase::dEOF() ? false : SKIP(1);
}

bool TTzODbf::_Post()
{
    SelectOwnArea("_Post");
    return UnderLock(xbase::RLock, OnRLockFailedOnPost, xbase::Replace);
}

bool TTzODbf::_Prior()
{
    SelectOwnArea("_Prior");
    return xbase::dBOF() ? false : SKIP(-1);
}

bool TTzODbf::_Refresh()
{
    SelectOwnArea("_Refresh");
    // Skipping by 0 keeps the current position.
    return SKIP(0);
}

bool TTzODbf::_Restore()
{
    SelectOwnArea("_Restore");
    return UnderLock(xbase::RLock, OnRLockFailedOnRestore, xbase::RecallRec);
}

} // namespace xbase
