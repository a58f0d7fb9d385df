// The line splitting of the platform the server is built for.
#[cfg(unix)]
#[path = "unix.rs"]
mod imp;
#[cfg(windows)]
#[path = "windows.rs"]
mod imp;

pub struct Config {
    pairs: Vec<(String, String)>,
}

pub fn load(text: &str) -> Config {
    Config { pairs: imp::split(text) }
}

impl Config {
    fn value(&self, key: &str) -> Option<&str> {
        let pair = self.pairs.iter().find(|(k, _)| k == key);
        pair.map(|(_, v)| v.as_str())
    }

    pub fn host(&self) -> String {
        let value = self.value("host").unwrap_or("localhost");
        value.to_string()
    }

    pub fn port(&self) -> u16 {
        let value = self.value("port").and_then(|v| v.parse().ok());
        value.unwrap_or(8080)
    }

    pub fn workers(&self) -> u32 {
        let value = self.value("workers").and_then(|v| v.parse().ok());
        value.unwrap_or(4)
    }

    pub fn timeout(&self) -> u32 {
        let value = self.value("timeout").and_then(|v| v.parse().ok());
        value.unwrap_or(30)
    }

    pub fn log_level(&self) -> String {
        let value = self.value("log_level").unwrap_or("info");
        value.to_string()
    }

    pub fn log_file(&self) -> String {
        let value = self.value("log_file").unwrap_or("serve.log");
        value.to_string()
    }

    pub fn cert(&self) -> String {
        let value = self.value("cert").unwrap_or("cert.pem");
        value.to_string()
    }

    pub fn key(&self) -> String {
        let value = self.value("key").unwrap_or("key.pem");
        value.to_string()
    }
}
