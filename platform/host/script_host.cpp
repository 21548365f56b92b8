// ScriptHost: the headless host of the tests (being written).
