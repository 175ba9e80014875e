// A fresh folder under the build tree for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testio {

class TempFolder {
public:
    TempFolder() {
        std::filesystem::create_directories(PETSALON_BINARY_DIR "/test-tmp");
        std::string pattern = PETSALON_BINARY_DIR "/test-tmp/io-XXXXXX";
        if (::mkdtemp(&pattern[0])) m_path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing '/'; "" when it could not be made.
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

    // Writes `bytes` to the relative name, creating its folders.
    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = m_path + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::string m_path;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testio
