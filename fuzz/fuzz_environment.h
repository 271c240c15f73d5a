#pragma once
// One scratch folder and one set of engine settings for the whole fuzzing process.
// Errors are only recorded: every input must leave the engine usable for the next one.

#include <string>

namespace fuzzbodies {

class FuzzEnvironment {
public:
    static FuzzEnvironment& instance();
    std::string file(const std::string& name) const;
    // The small valid table the index and expression targets work on, opened in area 1.
    void openSampleTable();
    void closeAll();

private:
    FuzzEnvironment();
    void createSampleTable();
    std::string directory_;
};

} // namespace fuzzbodies
