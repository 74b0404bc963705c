-- Version 2: each table below reports indexed by its report, so that a
-- report's rows are found without reading every report's (the history of a
-- PC in a store of thousands).
CREATE INDEX IF NOT EXISTS findings_by_report ON findings (report_id);
CREATE INDEX IF NOT EXISTS product_files_by_report ON product_files (report_id);
CREATE INDEX IF NOT EXISTS devices_by_report ON devices (report_id);
CREATE INDEX IF NOT EXISTS software_by_report ON software (report_id);
CREATE INDEX IF NOT EXISTS events_by_report ON events (report_id);
