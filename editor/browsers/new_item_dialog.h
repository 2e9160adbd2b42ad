#pragma once

class CJWindow;
class CNewObjectRequest;

// A browser's dialog for a new item: modal, centred on the screen beside the
// browser rather than inside it, where a browser narrower than the dialog
// would grow round it and push it off the screen. It fills the browser's
// request, which closes it when the browser goes.
void OpenNewItemDialog(CJWindow& browser, CNewObjectRequest* request);
