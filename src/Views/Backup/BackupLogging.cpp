/*
 * Defines the logging category object that the backup code shares.
 */
#include "Views/Backup/BackupLogging.h"

Q_LOGGING_CATEGORY(lcBackup, "cofrelo.backup")
