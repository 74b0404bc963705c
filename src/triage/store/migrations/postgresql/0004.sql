-- Version 4: the mails reports arrived by. One row per report and message
-- (a report mailed twice has two; a message of two reports, two), so that a
-- report already stored still gains its new arrival, and a message read
-- before is known by its Message-ID and not read again. Every text is the
-- mail's own (UTF-8), outside input.
CREATE TABLE arrivals (
  report_id   BIGINT NOT NULL REFERENCES reports (id),
  digest      TEXT NOT NULL,     -- the report's, as reports.digest
  message_id  TEXT NOT NULL,     -- without its angle brackets; 'sha256:...' for a message without one
  sent_at     TEXT,              -- 'YYYY-MM-DD HH:MM:SS' UTC of the Date header
  sender      TEXT,
  subject     TEXT,
  case_number TEXT,              -- what the case pattern found in the subject
  part        TEXT NOT NULL,     -- 'body' or the attachment's file name
  PRIMARY KEY (digest, message_id)
);
CREATE INDEX arrivals_by_message ON arrivals (message_id);
CREATE INDEX arrivals_by_case ON arrivals (case_number);
CREATE INDEX arrivals_by_report ON arrivals (report_id);
