// The page's side of the save: texts in the page's local storage, by name.

var LibraryEstateBlockStorage = {
  // A text from the page's local storage (the caller frees it), or 0 when there is none.
  eb_web_storage_get: function(namePtr) {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(namePtr)); } catch (err) {}
    if (text === null) return 0;
    return allocateUTF8(text);
  },

  eb_web_storage_set: function(namePtr, textPtr) {
    try {
      window.localStorage.setItem(UTF8ToString(namePtr), UTF8ToString(textPtr));
      return 1;
    } catch (err) {
      return 0;
    }
  },
};

mergeInto(LibraryManager.library, LibraryEstateBlockStorage);
