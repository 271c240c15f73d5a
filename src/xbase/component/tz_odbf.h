#pragma once
// A dBASE table as a record source: the record operations on one work area, field access
// by name with kind checks, index methods and the lock-failed events. Every public method
// checks that the table is open, selects the component's own work area and sets the
// hide-deleted switch first, so that several components work side by side.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/ndx/ndx.h"
#include "xbase/component/tz_data_source.h"

namespace xbase {

struct CompiledExpr;

class TTzODbf : public TTzDataSource {
public:
    using LockFailedEvent = std::function<void(TTzODbf& sender, bool& resolved)>;

    // The first 10 characters of name become the alias of the work area.
    explicit TTzODbf(std::string name = {});
    ~TTzODbf() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsOpen() const;
    int WorkAreaNumber() const { return area_; }
    // The file the table was opened from (empty while closed).
    const std::string& OpenFileName() const { return openFileName_; }

    bool Exclusive() const { return exclusive_; }
    void SetExclusive(bool exclusive) { exclusive_ = exclusive; }
    bool HideDeletedRecs() const { return hideDeleted_; }
    void SetHideDeletedRecs(bool hide) { hideDeleted_ = hide; }

    // Navigation and record changes ----------------------------------------------------
    bool Append();
    void ClearRecord();
    bool Go(std::int32_t n);
    bool GoTop();
    bool GoBottom();
    bool Skip(std::int32_t n = 1);
    bool Replace();
    bool Pack();
    // Completes the file on disk at the end of a command (header count, end marker).
    bool Commit();
    bool DeleteRec();
    bool RecallRec();
    bool dBOF();
    bool dEOF();
    std::int32_t RecCount();
    std::int32_t RecNo();
    bool IsFilterOn();
    bool SetFilterTo(std::string_view expression);
    bool ALock();
    bool RLock();
    bool UnLock();

    // Lifting the filter for a walk over every record and putting back the very same one.
    struct LiftedFilter {
        CompiledExpr* expression = nullptr;
        std::function<bool()> callback;
    };
    LiftedFilter LiftFilter();
    void PutBackFilter(LiftedFilter filter);

    // Field metadata -------------------------------------------------------------------
    std::string Field(int n);
    std::uint8_t* FieldAddress(int n);
    int FieldCount();
    int FieldDec(int n);
    int FieldLen(int n);
    char FieldType(int n);
    std::string SField(int n);
    // 0 when the table has no such field.
    int FieldNumber(std::string_view name);

    // Field access by name (texts in the file's code page) -----------------------------
    std::string GetField(std::string_view name);
    std::string GetCField(std::string_view name);
    void SetCField(std::string_view name, std::string_view text);
    std::string GetDField(std::string_view name);
    void SetDField(std::string_view name, std::string_view text);
    std::int32_t GetLongField(std::string_view name);
    void SetLongField(std::string_view name, std::int32_t value);
    double GetRealField(std::string_view name);
    void SetRealField(std::string_view name, double value);
    bool GetLField(std::string_view name);
    void SetLField(std::string_view name, bool value);
    // The same character access in UTF-8; GetCFieldUtf8 drops trailing blanks.
    std::string GetCFieldUtf8(std::string_view name);
    void SetCFieldUtf8(std::string_view name, std::string_view text);

    // Fields resolved once, for a run that touches the same fields of every record: the
    // name and kind are checked as the access by name checks them, and from then on the
    // field is reached by its number. A resolved field belongs to the file open now.
    enum class FieldKind { Character, Date, Logical, Memo, Long, Real };
    template <FieldKind Kind>
    struct ResolvedField {
        int number = 0;
    };
    using CharacterField = ResolvedField<FieldKind::Character>;
    using DateField = ResolvedField<FieldKind::Date>;
    using LongField = ResolvedField<FieldKind::Long>;
    using RealField = ResolvedField<FieldKind::Real>;
    // method is the access named in the message when the field is missing or of another kind.
    template <FieldKind Kind>
    ResolvedField<Kind> Resolve(std::string_view name, const char* method)
    {
        return {FieldFor(name, Kind, method)};
    }
    std::string GetCField(CharacterField field);
    void SetCField(CharacterField field, std::string_view text);
    std::string GetDField(DateField field);
    std::int32_t GetLongField(LongField field);
    void SetLongField(LongField field, std::int32_t value);
    double GetRealField(RealField field);
    void SetRealField(RealField field, double value);

    // Indexes ----------------------------------------------------------------------------
    bool FindExact(std::string_view key);
    bool IndexOn(std::string_view expressionAndOptions, const std::string& fileName);
    bool IndexOnCB(KeyMaker keyMaker, const std::string& fileName, unsigned options,
                   int keyLength);
    bool MakeIndex(const std::string& fileName, std::string_view expression);
    bool SetIndexTo(std::string_view fileAndOptions, int order = 1);
    bool SetIndexToCB(std::string_view fileAndOptions, KeyMaker keyMaker, int order = 1);
    bool SetIndexToLFN(std::string_view fileAndOptions, int order = 1);
    bool SetOrderTo(int order);
    bool Reindex();

    // Saved copies of the field buffer (not of the record position).
    void PushRecord();
    void PopRecord();
    std::size_t PushedRecords() const { return recordStack_.size(); }

    LockFailedEvent OnALockFailedOnInsert, OnRLockFailedOnDelete, OnRLockFailedOnPost,
        OnRLockFailedOnRestore;

    // TTzDataSource ---------------------------------------------------------------------
    std::string GetMField(const std::string& name) override;
    bool SetToBookmark(std::int32_t bookmark) override;
    void ClearFields() override;
    std::int32_t GetBookmark() override;
    std::string GetMemo(const std::string& name) override;
    std::int32_t GetRecordCount() override;
    bool Deleted() override;
    bool _Delete() override;
    bool _First() override;
    bool _Insert() override;
    bool _Last() override;
    bool _MoveBy(std::int32_t n) override;
    bool _Next() override;
    bool _Post() override;
    bool _Prior() override;
    bool _Refresh() override;
    bool _Restore() override;
    void SelectOwnArea(const char* method) override;

protected:
    // Opens fileName into the first free work area; false when the engine refused.
    bool OpenTable(const std::string& fileName);
    void CloseTable();

private:
    int FieldFor(std::string_view name, FieldKind kind, const char* method);
    int RememberedFieldNo(std::string_view name);
    bool Moved(bool result);
    void ChangedField(int n);
    void PutCField(int n, std::string_view text);
    void PutNumber(int n, double value);
    bool Locked(bool (*lock)(), const LockFailedEvent& onFailed);
    bool UnderLock(bool (*lock)(), const LockFailedEvent& onFailed, bool (*operation)());

    std::string name_;
    bool exclusive_ = false;
    bool hideDeleted_ = false;
    int area_ = 0;
    std::string openFileName_;
    std::vector<std::vector<std::uint8_t>> recordStack_;
    // Field names asked for with the numbers they had: a run over many records asks for
    // the same few fields by name for every record.
    struct FieldLookup {
        std::string name;
        int number;
        std::string fieldName;   // as the table names it, to tell that it still does
    };
    std::vector<FieldLookup> fieldLookups_;
};

} // namespace xbase
