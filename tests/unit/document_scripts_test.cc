/*
 * Pins the exact text of the script that marks a window with a document number and of the guard
 * before a later script, which throws 0 when the mark is missing or different.
 */
#include "browser/model/document_scripts.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

TEST(DocumentScriptsTest, ScriptRunsOnlyInItsDocument) {
  EXPECT_EQ(MarkDocumentScript(7),
            "Object.defineProperty(window,'__zerikathDocument',"
            "{value:7,configurable:true});");
  EXPECT_EQ(ScriptForDocument("document.body.scroll='no';", 7),
            "if(window.__zerikathDocument!==7)throw 0;\n"
            "document.body.scroll='no';");
  // A script beginning with a declaration stays a declaration.
  EXPECT_EQ(ScriptForDocument("let x = 1", 12),
            "if(window.__zerikathDocument!==12)throw 0;\nlet x = 1");
}

}  // namespace
}  // namespace browser
