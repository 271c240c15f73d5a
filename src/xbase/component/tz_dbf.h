#pragma once
// The table component that a window configures: file name, field list for creating the
// table, index list, options, and Active for opening and closing.

#include <functional>
#include <string>
#include <vector>

#include "xbase/component/tz_odbf.h"

namespace xbase {

enum class TCreateIndexType { ciNotFound, ciAlways, ciVerifyHeader, ciNever };

class TTzDbf : public TTzODbf {
public:
    using BeforeMakeIndexEvent = std::function<void(const std::string& name, bool& canMake)>;
    using AfterMakeIndexEvent = std::function<void(const std::string& name)>;
    using MessageEvent = std::function<void(const std::string& message)>;

    explicit TTzDbf(std::string name = {}) : TTzODbf(std::move(name)) {}

    // The default extension ".dbf" is added when the name has none.
    void SetDbfFileName(const std::string& fileName);
    const std::string& DbfFileName() const { return dbfFileName_; }
    std::vector<std::string> DbfFields;
    std::vector<std::string> IndexList;
    bool CreateIfNotFound = true;
    TCreateIndexType CreateIndex = TCreateIndexType::ciNotFound;
    bool AutoFixRecCount = false;

    // Opens (creating the table when allowed and missing, then the indexes of IndexList)
    // or closes. A failed open leaves the component inactive; the engine has reported why.
    void SetActive(bool active);
    bool Active() const { return IsOpen(); }

    // Builds (as CreateIndex says) and opens the indexes of IndexList, order 1 controlling.
    void OpenIndexes();

    BeforeMakeIndexEvent OnBeforeMakeIndex;
    AfterMakeIndexEvent OnAfterMakeIndex;
    // Messages a window shows in a message box while processing goes on (creating the
    // table failed); without a handler they are dropped.
    MessageEvent OnMessage;

private:
    bool CreateTableFromFields();
    void Open();
    bool IndexNeedsBuilding(const std::string& fileName, const std::string& expression);
    void BuildIndex(const std::string& fileName, const std::string& expression);
    void Message(const std::string& text);

    std::string dbfFileName_;
};

} // namespace xbase
