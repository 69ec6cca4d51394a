/*
 * Keeps one FilesHooks for the whole process, built on first use and handed out by reference.
 */
#include "files/files_hooks.h"

FilesHooks& GetFilesHooks() {
    static FilesHooks hooks;
    return hooks;
}
