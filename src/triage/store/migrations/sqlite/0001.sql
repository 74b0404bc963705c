-- The store of diagsnap reports, version 1. One row per report (its bytes
-- by their SHA-256), and what the triage read from it. Every table below
-- reports refers to its report by reports.id; line numbers are the
-- report's own. The program records the version (user_version) in the
-- migration's transaction.

CREATE TABLE reports (
  id              INTEGER PRIMARY KEY,
  file_name       TEXT NOT NULL,         -- as given on the command line
  digest          TEXT NOT NULL UNIQUE,  -- SHA-256 of the file's bytes, lower-case hex
  report_date     TEXT,                  -- 'YYYY-MM-DD HH:MM:SS' of the title's date line
  pc              TEXT NOT NULL,         -- MAC addresses, sorted, ',' between; or 'unidentified'
  scanner_serial  TEXT,                  -- the scanner's USB serial string, where present
  os              TEXT,                  -- the operating system's product name
  product_version TEXT,                  -- the product's version in the installed software
  line_count      INTEGER NOT NULL,
  stored_at       TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX reports_by_pc ON reports (pc, report_date);
CREATE INDEX reports_by_serial ON reports (scanner_serial);

CREATE TABLE findings (
  report_id INTEGER NOT NULL REFERENCES reports (id),
  code      TEXT NOT NULL,
  severity  TEXT NOT NULL,   -- 'critical', 'warning', 'info'
  section   TEXT NOT NULL,
  line      INTEGER NOT NULL,
  message   TEXT NOT NULL,
  text      TEXT NOT NULL    -- the report's line the finding stands on
);
CREATE INDEX findings_by_code ON findings (code);

CREATE TABLE product_files (
  report_id INTEGER NOT NULL REFERENCES reports (id),
  path      TEXT NOT NULL,
  version   TEXT,            -- 'major.minor.build.subbuild' when the file has one
  size      INTEGER,         -- bytes
  modified  TEXT,            -- 'YYYY.MM.DD HH:MM:SS' as the report prints it
  md5       TEXT,
  line      INTEGER NOT NULL
);

CREATE TABLE devices (
  report_id    INTEGER NOT NULL REFERENCES reports (id),
  section      TEXT NOT NULL,
  name         TEXT NOT NULL,
  device_id    TEXT,
  problem_code INTEGER NOT NULL,
  problem_name TEXT,
  line         INTEGER NOT NULL
);

CREATE TABLE software (
  report_id    INTEGER NOT NULL REFERENCES reports (id),
  name         TEXT NOT NULL,
  version      TEXT,
  install_date TEXT,
  line         INTEGER NOT NULL
);

CREATE TABLE events (
  report_id  INTEGER NOT NULL REFERENCES reports (id),
  log        TEXT NOT NULL,  -- the section's title
  event_time TEXT NOT NULL,  -- 'YYYY.MM.DD HH:MM:SS'
  source     TEXT NOT NULL,
  message    TEXT NOT NULL,  -- the rest of the event's first line
  line       INTEGER NOT NULL
);

-- The report's text by section, so that two stored reports can be
-- compared without their files.
CREATE TABLE report_sections (
  report_id  INTEGER NOT NULL REFERENCES reports (id),
  ordinal    INTEGER NOT NULL,
  section    INTEGER NOT NULL,  -- the section's place in the report's layout
  title      TEXT NOT NULL,
  first_line INTEGER NOT NULL,
  body       TEXT NOT NULL,     -- its lines, '\n' after each
  PRIMARY KEY (report_id, ordinal)
);
