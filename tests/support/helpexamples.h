// The script examples of an HTML help page.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kovtest {

/// The text of page's pre elements, entities undone.
inline std::vector<std::string> helpExamples(const std::string& page) {
    std::vector<std::string> out;
    for (std::size_t at = page.find("<pre>"); at != std::string::npos;
         at = page.find("<pre>", at + 5)) {
        const std::size_t end = page.find("</pre>", at);
        if (end == std::string::npos)
            break;
        std::string code = page.substr(at + 5, end - at - 5);
        const std::pair<const char*, const char*> entities[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
        for (const auto& [from, to] : entities)
            for (std::size_t e = code.find(from); e != std::string::npos; e = code.find(from, e + 1))
                code.replace(e, std::string(from).size(), to);
        out.push_back(code);
    }
    return out;
}

} // namespace kovtest
