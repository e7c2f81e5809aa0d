// Access keys where the texts come without them: menu entries (dock toggles, entries named by
// files or models) and the fields of Qt's file dialog.
#pragma once

class QFileDialog;
class QMenu;

/// Gives each entry of menu that has words but no access key the first letter or digit of
/// its text that no other entry of menu uses, never a lower-case g, j, p, q or y (their tail
/// hides the underline). An entry with no such letter stays as it is. Cost: linear in the texts.
void giveAccessKeys(QMenu& menu);

/// Gives Qt's own file dialog (not the native one) the access keys Qt leaves out: "&Look in:"
/// and "Files of &type:", with their fields as buddies, and "&Cancel", in the language of the
/// application's translators.
void giveAccessKeys(QFileDialog& dialog);
