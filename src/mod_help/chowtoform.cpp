// The script how-to form: its three built-in pages (XHTML with highlighted script text), the
// placeholders filled from the current document, and the run of the form.
#include "mod_help/chowtoform.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kguide {

namespace {

constexpr const char* cHowToFormUnit = __FILE_NAME__;

/// Everything of a page before its title.
constexpr std::string_view cHead = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                   "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                   "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
                                   "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                                   "<head>\n"
                                   "<title>";

/// From the end of the title to the opening tag of the pre element.
constexpr std::string_view cStyle = "</title>\n"
                                    "<style type=\"text/css\">\n"
                                    "\n"
                                    "body.hl\t{ background-color:#ffffff; }\n"
                                    "pre.hl\t{ color:#000000; background-color:#ffffff; "
                                    "font-size:10pt; font-family:Courier New;}\n"
                                    ".num\t{ color:#2928ff; }\n"
                                    ".esc\t{ color:#ff00ff; }\n"
                                    ".str\t{ color:#ff0000; }\n"
                                    ".dstr\t{ color:#818100; }\n"
                                    ".slc\t{ color:#838183; font-style:italic; }\n"
                                    ".com\t{ color:#838183; font-style:italic; }\n"
                                    ".dir\t{ color:#008200; }\n"
                                    ".sym\t{ color:#000000; }\n"
                                    ".line\t{ color:#555555; }\n"
                                    ".kwa\t{ color:#000000; font-weight:bold; }\n"
                                    ".kwb\t{ color:#830000; }\n"
                                    ".kwc\t{ color:#000000; font-weight:bold; }\n"
                                    ".kwd\t{ color:#010181; }\n"
                                    "\n"
                                    "</style>\n"
                                    "</head>\n"
                                    "<body class=\"hl\">\n"
                                    "<pre class=\"hl\">";

/// From the line after the pre element's last line to the end.
constexpr std::string_view cTail = "</pre>\n"
                                   "</body>\n"
                                   "</html>\n"
                                   "<!-- Page of the help component lcGuide -->\n";

/// Page A: open a document for the current device. Remote scripts have no include paths: the
/// example uses the document manager's interface only.
constexpr std::string_view cSelectTitle = "scrDocumentByDevice.ksl";
constexpr std::string_view cSelectBody =
    "<span class=\"kwd\">KovInterface</span> docs<span class=\"sym\">(</span>"
    "<span class=\"str\">&quot;DocumentManager&quot;</span><span class=\"sym\">);</span>\n"
    "<span class=\"slc\">// The chip's description below the program's folder.</span>\n"
    "string key <span class=\"sym\">=</span> docs<span class=\"sym\">.</span>"
    "<span class=\"kwd\">newDocumentByDevice</span><span class=\"sym\">(</span>"
    "<span class=\"str\">&quot;db/__relDocumentScriptPath____documentScriptFileName__&quot;</span>"
    "<span class=\"sym\">);</span>\n"
    "<span class=\"slc\">// key names the document: its models are &quot;DocMgr.&quot; + key.</span>\n"
    "<span class=\"kwd\">print</span><span class=\"sym\">(</span>"
    "<span class=\"str\">&quot;opened &quot;</span> <span class=\"sym\">+</span> key"
    "<span class=\"sym\">);</span>\n";

/// Page B: no document.
constexpr std::string_view cNoDocumentTitle = "scrDocumentByDeviceNoDocument.ksl";
constexpr std::string_view cNoDocumentBody =
    "<span class=\"slc\">// This help is generated only when a document has been opened "
    "before.</span>\n"
    "<span class=\"slc\">// Please open a document.</span>\n";

/// Page B for a document that offers no actions.
constexpr std::string_view cNoActionsTitle = "scrStartDeviceActionNoActions.ksl";
constexpr std::string_view cNoActionsBody =
    "<span class=\"slc\">// The document __currentDocument__ offers no actions to start.</span>\n";

/// Page C: start an action of the document through its job model and wait for it.
constexpr std::string_view cActionTitle = "scrStartDeviceAction.ksl";
constexpr std::string_view cActionBody =
    "<span class=\"kwd\">Model</span> job<span class=\"sym\">(</span>"
    "<span class=\"str\">&quot;DocMgr.__currentDocument__.Job&quot;</span>"
    "<span class=\"sym\">);</span>\n"
    "job<span class=\"sym\">.</span>sState <span class=\"sym\">=</span> "
    "<span class=\"str\">&quot;&quot;</span><span class=\"sym\">;</span>\n"
    "job<span class=\"sym\">.</span>sAction <span class=\"sym\">=</span> "
    "<span class=\"str\">&quot;__firstAction__&quot;</span><span class=\"sym\">;</span>\n"
    "<span class=\"kwa\">while</span> <span class=\"sym\">(</span>job<span class=\"sym\">."
    "</span>sState <span class=\"sym\">!=</span> <span class=\"str\">&quot;done&quot;</span> "
    "<span class=\"sym\">&amp;&amp;</span> job<span class=\"sym\">.</span>sState "
    "<span class=\"sym\">!=</span> <span class=\"str\">&quot;failed&quot;</span>"
    "<span class=\"sym\">)</span>\n"
    "    <span class=\"kwd\">pause</span><span class=\"sym\">(</span>"
    "<span class=\"num\">50</span><span class=\"sym\">);</span>\n"
    "<span class=\"kwd\">print</span><span class=\"sym\">(</span>job<span class=\"sym\">."
    "</span>sState <span class=\"sym\">+</span> <span class=\"str\">&quot; &quot;</span> "
    "<span class=\"sym\">+</span> job<span class=\"sym\">.</span>sMessage"
    "<span class=\"sym\">);</span>\n"
    "\n"
    "<span class=\"slc\">// The following actions are possible:// __actionList__</span>\n";

/// The comments of the pages as written there (the XML escapes kept) and their message keys,
/// shown in the user's language; "%document%" stands for the document's placeholder.
struct cComment {
    std::string_view page;
    const char* key;
};
constexpr std::array<cComment, 6> cComments = {{
    {"The chip's description below the program's folder.",
     "$KTR$The chip's description below the program's folder."},
    {"key names the document: its models are &quot;DocMgr.&quot; + key.",
     "$KTR$key names the document: its models are \"DocMgr.\" + key."},
    {"This help is generated only when a document has been opened before.",
     "$KTR$This help is generated only when a document has been opened before."},
    {"Please open a document.", "$KTR$Please open a document."},
    {"The document __currentDocument__ offers no actions to start.",
     "$KTR$The document %document% offers no actions to start."},
    {"The following actions are possible:", "$KTR$The following actions are possible:"},
}};

/// The commands of a document's "Job.sAction" when it names none in "StartActions".
constexpr std::array<std::string_view, 4> cJobActions = {"program", "verify", "read", "serial"};

constexpr const char* cRelPathKey = "__relDocumentScriptPath__";
constexpr const char* cFileNameKey = "__documentScriptFileName__";
constexpr const char* cDocumentKey = "__currentDocument__";
constexpr const char* cActionListKey = "// __actionList__";
constexpr const char* cFirstActionKey = "__firstAction__";

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// The placeholders of one run and their values; a key without a value stays in the page.
struct cPlaceholder {
    std::string_view key;
    std::string value;
    bool set = false;
};
using tPlaceholders = std::array<cPlaceholder, 5>;

/// text with &, <, >, " and ' written as entities: a value shows as text, never as markup.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

/// text escaped as appendEscaped does, characters beyond ASCII as character references: the
/// page reads the same whatever encoding its reader assumes.
std::string escaped(const kucs::cString& text) {
    std::string out;
    for (unsigned int i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (c < 0x80) {
            const char ascii = static_cast<char>(c);
            appendEscaped(out, std::string_view(&ascii, 1));
        } else {
            out += "&#" + std::to_string(c) + ";";
        }
    }
    return out;
}

/// body with each of its comments in the language of locale (as written without one).
std::string translatedBody(std::string_view body, const kucs::cLILocale* locale) {
    std::string out(body);
    if (locale == nullptr)
        return out;
    for (const cComment& comment : cComments) {
        const std::size_t at = out.find(comment.page);
        if (at == std::string::npos)
            continue;
        kucs::cLIMessage message;
        message << comment.key << "__currentDocument__";
        out.replace(at, comment.page.size(), escaped(locale->translate(message)));
    }
    return out;
}

std::string_view view(const kstd::cAsciiString& s) { return {s.c_str(), s.length()}; }

/// The value of document's string node name as ASCII ("?" for other characters); empty
/// when the node does not exist.
std::string nodeText(kmva::cDMDataModel& document, const char* name) {
    kmva::cAbstractNodeUI* node = document.tryFindNode(name, kcs::cComponentAddr(0, 0));
    if (node == nullptr)
        return {};
    const tStringNode text(*node);
    const kstd::cAsciiString ascii = text.value().ascii('?');
    return std::string(view(ascii));
}

/// The page of title and body with every placeholder that is set replaced by its value, in
/// one pass from the start: an inserted value is never searched again.
cHowToForm::tBytes fill(std::string_view title, std::string_view body,
                        const tPlaceholders& values) {
    std::string page;
    page.reserve(cHead.size() + title.size() + cStyle.size() + body.size() + cTail.size());
    page.append(cHead).append(title).append(cStyle);
    std::size_t done = 0;
    for (std::size_t at = body.find('_'); at != std::string_view::npos;) {
        // A key may hold text before its first "_" (the "// " of the action list).
        const cPlaceholder* hit = nullptr;
        std::size_t start = at;
        for (const cPlaceholder& p : values) {
            const std::size_t lead = p.key.find('_');
            if (p.set && at >= done + lead && body.substr(at - lead, p.key.size()) == p.key) {
                hit = &p;
                start = at - lead;
                break;
            }
        }
        if (hit == nullptr) {
            at = body.find('_', at + 1);
            continue;
        }
        page.append(body.substr(done, start - done)).append(hit->value);
        done = start + hit->key.size();
        at = body.find('_', done);
    }
    page.append(body.substr(done)).append(cTail);
    return cHowToForm::tBytes(page.data(), static_cast<unsigned int>(page.size()));
}

/// The placeholders of document: none without a document; the action list and the first
/// action only with a sub-model "StartActions".
tPlaceholders placeholders(kmva::cDMDataModel* document) {
    tPlaceholders values{{{cRelPathKey, {}, false},
                          {cFileNameKey, {}, false},
                          {cDocumentKey, {}, false},
                          {cActionListKey, {}, false},
                          {cFirstActionKey, {}, false}}};
    if (document == nullptr)
        return values;
    values[0] = {cRelPathKey, escaped(nodeText(*document, "relDocumentScriptPath")), true};
    values[1] = {cFileNameKey, escaped(nodeText(*document, "scriptFileName")), true};
    values[2] = {cDocumentKey, escaped(view(document->name())), true};
    // The actions are started through "Job.sAction": those "StartActions" names, else the
    // job commands.
    if (document->tryFindNode("Job.sAction", kcs::cComponentAddr(0, 0)) == nullptr)
        return values;
    std::vector<std::string> names;
    if (kmva::cDMDataModel* actions =
            document->tryFindModel("StartActions", kcs::cComponentAddr(0, 0))) {
        for (const kmva::cAbstractNodeUI* node : actions->lstNodes()) {
            kpi::debugLine(cHowToFormUnit, __LINE__, "  * Name: ", node->name());
            names.emplace_back(view(node->name()));
        }
    } else {
        names.assign(cJobActions.begin(), cJobActions.end());
    }
    std::string list = "<OL>";
    for (const std::string& name : names) {
        list += "<li>";
        appendEscaped(list, name);
        list += "</li>";
    }
    list += "</OL>\n<br>";
    const std::string first = names.empty() ? std::string() : escaped(names.front());
    values[3] = {cActionListKey, std::move(list), true};
    values[4] = {cFirstActionKey, std::move(first), true};
    return values;
}

} // namespace

kmva::cDMDataModel* cHowToForm::currentDocument(cAbstractKovApp& app) {
    return app.dataViewMgr().tryResolveParameter("thisDocument", app.globalKMVArgList());
}

cHowToForm::cHowToForm(kmva::cDMDataModel* document, const kucs::cLILocale* locale)
    : mModel("Ctrl"), mSelect("scrSelectCurrentDevice"), mAction("scrStartDeviceAction") {
    mSelect.properties().setWritable(false);
    mAction.properties().setWritable(false);
    mModel.addNode(mSelect);
    mModel.addNode(mAction);
    const tPlaceholders values = placeholders(document);
    const std::string select = translatedBody(cSelectBody, locale);
    const std::string noDocument = translatedBody(cNoDocumentBody, locale);
    const std::string noActions = translatedBody(cNoActionsBody, locale);
    const std::string action = translatedBody(cActionBody, locale);
    mSelect = values[0].set ? fill(cSelectTitle, select, values)
                            : fill(cNoDocumentTitle, noDocument, values);
    mAction = values[3].set   ? fill(cActionTitle, action, values)
              : values[2].set ? fill(cNoActionsTitle, noActions, values)
                              : fill(cNoDocumentTitle, noDocument, values);
}

cHowToForm::~cHowToForm() = default;

unsigned int cHowToForm::exec() {
    kmva::cDVForm form;
    form.loadFromFile(cForm);
    form.setParameter("Ctrl", mModel);
    form.setTitle(kucs::cLIMessage() << "$KTR$Remote control by script");
    return form.exec();
}

} // namespace kguide
